// SPDX-License-Identifier: GPL-3.0-or-later
// Keeps the site's few files so the page starts again without a connection. Answers from the
// cache at once and fetches a fresh copy behind it, so a new version shows at the next start.
const kCache = 'tutor-site-@SITE_VERSION@';
const kFiles = ['./', 'index.html', 'tutor.js', 'tutor.wasm', 'manifest.webmanifest',
  'icon-192.png', 'icon-512.png', 'server_outbox.js'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(kCache).then((cache) => cache.addAll(kFiles))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name !== kCache)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  // A class server's answers are never kept: they say what the server holds now.
  if (new URL(request.url).pathname.includes('/api/')) return;
  event.respondWith(caches.open(kCache).then((cache) =>
    cache.match(request, { ignoreSearch: true }).then((kept) => {
      const fresh = fetch(request).then((response) => {
        if (response.ok) cache.put(request, response.clone());
        return response;
      });
      if (kept) {
        fresh.catch(() => {});
        return kept;
      }
      return fresh;
    })));
});

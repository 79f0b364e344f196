// SPDX-License-Identifier: GPL-3.0-or-later
// Keeps the site's files so the page starts again without a connection, one cache a version.
// A new site has a new version in this file, which the browser fetches past its HTTP cache at
// each start of the page: the new worker fills its own cache and takes over, so the new site is
// in use from the next load on, whatever caching headers the server sends or leaves out.
const kVersion = '@SITE_VERSION@';
const kCache = 'tutor-site-' + kVersion;
// Addressed with the version: whatever the browser's HTTP cache holds under these is this
// version, so it is taken from there when it can (no second download after the first load).
const versioned = (name) => name + '?v=' + kVersion;
const kVersionedFiles = ['tutor.js', 'tutor.wasm.gz', 'server_outbox.js'].map(versioned);
// The teacher code's check, kept only for a site whose settings set a code.
const kCodeCheck = versioned('code-check.js');
// The same addresses in every version: asked of the server again, never the HTTP cache's copy.
const kPlainFiles = ['./', 'manifest.webmanifest', 'icon.svg', 'icon-192.png', 'icon-512.png'];
// The school's settings beside the site: the server's copy first, the kept one offline.
const kSettingsFile = 'tutorhub.conf';

// The settings file as the server has it now, kept for offline starts; whether it sets a code.
async function keepSettings(cache) {
  try {
    const response = await fetch(kSettingsFile, { cache: 'no-cache' });
    if (!response.ok && response.status !== 404) return false;
    await cache.put(kSettingsFile, response.clone());
    return response.ok && /^\s*teacher-code\s*=/m.test(await response.text());
  } catch (error) {
    return false;
  }
}

self.addEventListener('install', (event) => {
  const requests = kVersionedFiles.map((name) => new Request(name))
    .concat(kPlainFiles.map((name) => new Request(name, { cache: 'no-cache' })));
  event.waitUntil(caches.open(kCache).then(async (cache) => {
    await cache.addAll(requests);
    if (await keepSettings(cache)) await cache.add(kCodeCheck);
  }).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name !== kCache)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

async function fromServerFirst(request) {
  const cache = await caches.open(kCache);
  try {
    const response = await fetch(request, { cache: 'no-cache' });
    if (response.ok || response.status === 404) await cache.put(request, response.clone());
    return response;
  } catch (error) {
    const kept = await cache.match(request);
    if (kept) return kept;
    throw error;
  }
}

async function fromCacheFirst(request) {
  const cache = await caches.open(kCache);
  // The page under any query ("?program=colsum") is the one page.
  const kept = request.mode === 'navigate'
    ? await cache.match('./')
    : await cache.match(request);
  if (kept) return kept;
  const response = await fetch(request);
  // A code set after the worker came: its check is kept from its first use on.
  if (response.ok && request.url.endsWith(kCodeCheck)) await cache.put(request, response.clone());
  return response;
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  const address = new URL(request.url);
  if (request.method !== 'GET' || address.origin !== self.location.origin) return;
  // A class server's own: its answers say what it holds now, and its teacher's page is no page
  // of the site.
  if (/\/(api|teacher)\//.test(address.pathname)) return;
  const settings = address.pathname.endsWith('/' + kSettingsFile);
  event.respondWith(settings ? fromServerFirst(request) : fromCacheFirst(request));
});

// SPDX-License-Identifier: GPL-3.0-or-later
// The page and its class server. Served by a class server (its api/hello answers as one), the
// page sends every set it records to the server: each new line of the data folder's history
// becomes a set with an id of its own in an outbox in the browser's storage, and stays there
// until the server says it is kept, so a set made while the server cannot be reached goes when
// it can, and a resend is never counted twice (the server keeps the ids). Served by a plain
// static host, the page works as it did and this script does nothing more.
(function () {
  const kHistory = '/data/history.csv';
  // One class's keys: two classes of one server share the browser's storage.
  const kScope = 'tutor-server:' + location.pathname.replace(/[^/]*$/, '');
  const kOutboxKey = kScope + ':outbox';
  const kSeenKey = kScope + ':history-seen';
  const kKnownKey = kScope + ':known';
  const kFirstRetry = 2000;
  const kLongestRetry = 60000;
  // What a pupil reads, in the bar above the screen.
  const kWithout =
    'Working without the class computer: your results are kept here until it is back.';
  const kCannotKeep =
    'The class computer cannot save results just now: they are kept here. Tell your teacher.';

  const page = Module.tutorPage;
  let served = false;
  let reachable = false;
  let sending = false;
  let retryWait = kFirstRetry;
  let retryTimer = null;

  // In the bar above the screen, so that it never covers the lesson.
  const status = document.createElement('span');
  status.id = 'server-status';
  status.setAttribute('role', 'status');
  status.style.cssText = 'margin-right: auto; color: #ffff55; font-size: 16px;';
  document.getElementById('corner').prepend(status);

  function say(text) {
    status.textContent = text;
  }

  function readOutbox() {
    try {
      const list = JSON.parse(localStorage.getItem(kOutboxKey) || '[]');
      return Array.isArray(list) ? list : [];
    } catch (error) {
      return [];
    }
  }

  function writeOutbox(list) {
    localStorage.setItem(kOutboxKey, JSON.stringify(list));
  }

  // 128 random bits: crypto.getRandomValues works on plain HTTP too, where randomUUID does not.
  function newId() {
    const bytes = new Uint8Array(16);
    crypto.getRandomValues(bytes);
    return Array.from(bytes, (b) => b.toString(16).padStart(2, '0')).join('');
  }

  // The fields of one history line, as the lessons write them: quoted where they hold a comma or
  // a quote, and a name a spreadsheet could take for a formula led by an apostrophe.
  function lineFields(line) {
    const fields = [];
    let field = '';
    let quoted = false;
    for (let i = 0; i < line.length; ++i) {
      const c = line[i];
      if (quoted) {
        if (c === '"' && line[i + 1] === '"') {
          field += '"';
          ++i;
        } else if (c === '"') {
          quoted = false;
        } else {
          field += c;
        }
      } else if (c === '"') {
        quoted = true;
      } else if (c === ',') {
        fields.push(field);
        field = '';
      } else {
        field += c;
      }
    }
    fields.push(field);
    return fields;
  }

  function unguarded(name) {
    return /^'[=+\-@\t\r]/.test(name) ? name.slice(1) : name;
  }

  function setOfLine(line) {
    const f = lineFields(line.replace(/\r$/, ''));
    if (f.length !== 8 || !/^\d{4}-\d\d-\d\d$/.test(f[0]) || !/^\d\d:\d\d:\d\d$/.test(f[1])) {
      return null;
    }
    const set = {
      id: newId(), date: f[0], time: f[1], recordName: unguarded(f[2]),
      greetName: unguarded(f[3]), lesson: Number(f[4]), modeSlot: Number(f[5]),
      problems: Number(f[6]), right: Number(f[7]),
    };
    return [set.lesson, set.modeSlot, set.problems, set.right].every(Number.isInteger) ? set : null;
  }

  function historyBytes() {
    try {
      return FS.readFile(kHistory);
    } catch (error) {
      return new Uint8Array(0);
    }
  }

  // From the first time this page meets its server on, the history's new lines are its sets;
  // what the browser held before stays its own.
  function startCounting() {
    if (served && localStorage.getItem(kSeenKey) === null) {
      localStorage.setItem(kSeenKey, String(historyBytes().length));
    }
  }

  // Under the data folder's lock, before it is stored back: the lines the lesson just added.
  function collectNewSets() {
    if (!served) return;
    const bytes = historyBytes();
    let seen = Number(localStorage.getItem(kSeenKey));
    // A history made anew (another browser's imported, or storage cleared) is read from its start.
    if (!Number.isInteger(seen) || seen < 0 || seen > bytes.length) seen = 0;
    const text = new TextDecoder().decode(bytes.subarray(seen));
    const end = text.lastIndexOf('\n');
    if (end < 0) return;
    const outbox = readOutbox();
    for (const line of text.slice(0, end).split('\n')) {
      const set = setOfLine(line);
      if (set) outbox.push(set);
    }
    writeOutbox(outbox);
    localStorage.setItem(kSeenKey, String(seen + new TextEncoder().encode(text.slice(0, end + 1))
      .length));
    sendOutbox();
  }

  function retryLater() {
    if (retryTimer) return;
    retryTimer = setTimeout(() => {
      retryTimer = null;
      sendOutbox();
    }, retryWait);
    retryWait = Math.min(retryWait * 2, kLongestRetry);
  }

  // Sends the waiting sets, oldest first, one at a time; stops at the first that cannot go.
  async function sendOutbox() {
    if (!served || sending) return;
    sending = true;
    try {
      for (;;) {
        const outbox = readOutbox();
        if (!outbox.length) {
          if (!reachable) {
            await hello();
            if (!reachable) {
              say(kWithout);
              retryLater();
              return;
            }
          }
          say('');
          retryWait = kFirstRetry;
          return;
        }
        const set = outbox[0];
        let reply;
        try {
          reply = await fetch('api/sets', {
            method: 'POST', headers: { 'Content-Type': 'application/json' },
            body: JSON.stringify(set), cache: 'no-store', credentials: 'same-origin',
          });
        } catch (error) {
          reachable = false;
          say(kWithout);
          retryLater();
          return;
        }
        reachable = true;
        if (reply.status >= 500 || reply.status === 429) {
          say(reply.status === 503 ? kCannotKeep : kWithout);
          retryLater();
          return;
        }
        // Kept, or refused for good (a set the server will never take): off the outbox.
        if (!reply.ok) console.warn('class server refused a set: ' + (await reply.text()));
        writeOutbox(readOutbox().filter((waiting) => waiting.id !== set.id));
      }
    } finally {
      sending = false;
    }
  }

  const takeDataLock = page.takeDataLock.bind(page);
  page.takeDataLock = () => takeDataLock().then((loaded) => {
    if (loaded) startCounting();
    return loaded;
  });
  const writeBackData = page.writeBackData.bind(page);
  page.writeBackData = () => {
    try {
      collectNewSets();
    } catch (error) {
      console.warn('class server: ' + error);
    }
    return writeBackData();
  };
  page.classServer = { sendOutbox, outbox: readOutbox, get served() { return served; } };

  // Whether a class server answers at the page's address; a page this site was once served
  // by a server from goes on as its server's when started from the browser's copy without it.
  async function hello() {
    try {
      const reply = await fetch('api/hello', { cache: 'no-store', credentials: 'same-origin' });
      const answer = reply.ok ? await reply.json() : null;
      reachable = !!answer && answer.server === 'tutorhub-server';
      if (reachable) localStorage.setItem(kKnownKey, '1');
      served = reachable || localStorage.getItem(kKnownKey) === '1';
    } catch (error) {
      reachable = false;
      served = localStorage.getItem(kKnownKey) === '1';
    }
  }

  hello().then(() => sendOutbox());
  window.addEventListener('online', () => sendOutbox());
})();

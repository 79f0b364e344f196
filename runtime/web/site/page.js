// SPDX-License-Identifier: GPL-3.0-or-later
// The page's own script, put in front of the compiled program's script. It mounts the data folder
// from the browser's storage before the program starts, and gives the web backend
// (runtime/web/page_bridge.cpp) the canvas, the keys, the sound, the storage and the printouts.
(function () {
  performance.mark('tutor-script');
  // The site's version, from this script's address (index.html names it "tutor.js?v=..."): the
  // program's other files are asked for under the same version, past any stale HTTP cache.
  const kVersion = document.currentScript
    ? new URL(document.currentScript.src).searchParams.get('v') || '' : '';
  const kSettingsFile = 'tutorhub.conf';
  const kReadingAloudKept = 'tutor-reading-aloud';
  const kDataFolder = '/data';
  const kLockName = 'tutor-data-folder';
  const kImportFolder = '/tmp/import';
  const kNotStored = "But the browser's storage could not be written: keep the files.";
  const kStorageTimeLimit = 10000;
  // What a teacher reads when the browser's storage fails, on the page until it is clicked away.
  const kNotLoaded =
    'This browser could not read the saved scores, so results are not being kept on this ' +
    'device. Reload the page. If this stays, the browser may be in a private window, or its ' +
    'storage for this site may be switched off or full.';
  const kNotSaved =
    'This browser could not save the last result, so it may be lost when the page closes. ' +
    'Its storage for this site may be full or switched off, or this is a private window.';
  const kStorageNotKept =
    'This browser may clear the saved scores when its storage runs short. Install the lessons ' +
    '(Add to Home screen) or bookmark the page, and press E now and then to keep a copy.';
  const kWidth = 320;
  const kHeight = 200;
  // The backend's longest sleep for a key (WebSession::kIdleKeyWaitMilliseconds): it sleeps
  // that long only when nothing happened for a while.
  const kIdleKeyWait = 250;

  const canvas = document.getElementById('screen');
  const context = canvas.getContext('2d', { alpha: false });
  const image = context.createImageData(kWidth, kHeight);
  const imageWords = new Uint32Array(image.data.buffer);
  const palette = new Uint32Array(4);

  let keyWaiter = null;
  let audio = null;
  let playing = null;
  let playingEnds = 0; // the audio clock's time when the tune that plays ends
  // Texts held back until the tune ends, so that a cue never covers the words said with it.
  let heldTexts = [];
  let heldTimer = null;
  let releaseLock = null;
  // Whether the folder was read from the browser's storage under the lock held now: a folder
  // that was not is never written back, as that would drop the stored files it lacks.
  let folderLoaded = false;
  let lastStoreFailed = false;

  // The data folder loaded from (true) or stored to the browser's storage: the error, or null.
  // A storage request that fails can leave the copy without an answer for ever; past the time
  // limit that counts as a failure, so a lesson never waits on it and the lock is given up.
  function syncFolder(populate) {
    return new Promise((done) => {
      const limit = setTimeout(() => done('no answer in ' + kStorageTimeLimit + ' ms'),
                               kStorageTimeLimit);
      try {
        FS.syncfs(populate, (error) => {
          clearTimeout(limit);
          done(error || null);
        });
      } catch (error) {
        clearTimeout(limit);
        done(error);
      }
    });
  }

  function storageRead() {
    const trouble = document.getElementById('storage-trouble');
    if (trouble.textContent === kNotLoaded) trouble.textContent = '';
  }

  function storageTrouble(text, error) {
    console.warn('data folder: ' + error);
    document.getElementById('storage-trouble').textContent = text;
  }

  function wakeKeyWaiter() {
    if (keyWaiter) {
      const wake = keyWaiter;
      keyWaiter = null;
      wake();
    }
  }

  // As large as the room beside the key pad allows at the screen's 8:5 shape, in whole device
  // pixels, so that nearest-neighbour scaling keeps every edge sharp on any pixel density.
  function fitScreen() {
    const ratio = window.devicePixelRatio || 1;
    const room = document.getElementById('room');
    const scale = Math.min((room.clientWidth * ratio) / kWidth, (room.clientHeight * ratio) / kHeight);
    const width = Math.max(kWidth / 4, Math.floor(kWidth * scale));
    const height = Math.round((width * kHeight) / kWidth);
    canvas.style.width = width / ratio + 'px';
    canvas.style.height = height / ratio + 'px';
  }

  function toggleFullScreen() {
    if (document.fullscreenElement) {
      document.exitFullscreen();
    } else if (document.documentElement.requestFullscreen) {
      document.documentElement.requestFullscreen().catch(() => {});
    }
  }

  // Browsers let a page sound only after the user did something on it.
  function startSound() {
    if (audio || !(window.AudioContext || window.webkitAudioContext)) return;
    audio = new (window.AudioContext || window.webkitAudioContext)();
  }

  // Printouts: each print (a worksheet with its answers is one) is one document of all its
  // pages for the browser's print dialog, opened at once. A print that comes while another is
  // shown waits behind it, so none is ever lost.
  const printouts = [];
  const overlay = document.getElementById('printout');
  const printFrame = overlay.querySelector('iframe');

  function showNextPrintout() {
    const printout = printouts[0];
    overlay.querySelector('.save').textContent = printout.files.length > 1
      ? 'Save the printer files' : 'Save the printer file';
    overlay.querySelector('.close').textContent = printouts.length > 1
      ? 'Next printout (Esc)' : 'Back to the lesson (Esc)';
    printFrame.title = 'Printout: ' + printout.title;
    printFrame.onload = () => {
      if (printFrame.srcdoc) Module.tutorPage.printDialog(printFrame.contentWindow);
    };
    printFrame.srcdoc = printout.html;
    overlay.dataset.job = printout.title;
    overlay.hidden = false;
    overlay.querySelector('.print').focus();
  }

  function closePrintout() {
    printouts.shift();
    if (printouts.length) {
      showNextPrintout();
      return;
    }
    overlay.hidden = true;
    printFrame.srcdoc = '';
    canvas.focus();
  }

  overlay.querySelector('.print').addEventListener('click',
    () => printFrame.contentWindow.print());
  overlay.querySelector('.save').addEventListener('click', () => {
    for (const file of printouts[0].files) {
      download(file.bytes, file.name + '.prn', 'application/octet-stream');
    }
  });
  overlay.querySelector('.close').addEventListener('click', closePrintout);

  function download(bytes, name, type) {
    const url = URL.createObjectURL(new Blob([bytes], { type: type }));
    const link = document.createElement('a');
    link.href = url;
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 60000);
  }

  // A key for the program, from the keyboard or the key pad. True when the page keeps it.
  function sendKey(name, repeat) {
    const size = lengthBytesUTF8(name) + 1;
    const text = _malloc(size);
    stringToUTF8(name, text, size);
    const taken = Module._tutor_page_key(text, repeat ? 1 : 0) !== 0;
    _free(text);
    if (taken) {
      Module.tutorPage.idle = false;
      Module.tutorPage.lastKey = performance.now();
    }
    wakeKeyWaiter();
    return taken;
  }
  Module.sendKey = sendKey;

  // The keys that move between and press the page's own buttons: on a button they are the
  // button's; everything else still goes to the lesson.
  const kControlKeys = ['Tab', 'Enter', ' '];

  function onKeyDown(event) {
    startSound();
    askToKeepStorage();
    if (!document.getElementById('printout').hidden) {
      if (event.key === 'Escape') closePrintout();
      if (event.key === 'Tab' || event.key === 'Enter' || event.key === ' ') return;
      if (!event.ctrlKey && !event.metaKey) event.preventDefault();
      return;
    }
    const target = event.target;
    if (target !== canvas && target.closest && target.closest('button, input') &&
        kControlKeys.includes(event.key)) {
      return;
    }
    if (event.key === 'F11' || (event.altKey && event.key === 'Enter')) {
      event.preventDefault();
      toggleFullScreen();
      return;
    }
    // The browser's own shortcuts (reload, zoom, copy) stay the browser's.
    if (event.ctrlKey || event.metaKey || event.altKey) return;
    if (!calledRun) return;
    if (sendKey(event.key, event.repeat)) event.preventDefault();
  }

  // Asked once the pupil did something on the page, as browsers grant it more readily then;
  // without it the browser may clear the scores when its storage runs short.
  let storageAsked = false;
  let storageNoted = false;
  function askToKeepStorage() {
    if (storageAsked || !navigator.storage || !navigator.storage.persist) return;
    storageAsked = true;
    navigator.storage.persist().then((kept) => {
      Module.tutorPage.storageKept = kept;
    }).catch(() => {});
  }

  // The teacher code's check (code-check.js, hash-wasm's Argon2id), fetched the first time a
  // code is checked, from the offline cache when there is no connection.
  let codeCheck = null;
  function loadCodeCheck() {
    if (!codeCheck) {
      codeCheck = new Promise((done, failed) => {
        const script = document.createElement('script');
        script.src = 'code-check.js' + (kVersion ? '?v=' + kVersion : '');
        script.onload = () => done(window.hashwasm);
        script.onerror = () => {
          codeCheck = null;
          failed(new Error('code-check.js could not be loaded'));
        };
        document.head.appendChild(script);
      });
    }
    return codeCheck;
  }

  // The program's WebAssembly: the gzipped copy where the browser can unpack it, so a server
  // that compresses nothing still sends it small. A server that unpacked it on the way (it
  // said Content-Encoding: gzip) hands over the program itself, which is taken as it is.
  async function programBytes() {
    const query = kVersion ? '?v=' + kVersion : '';
    if (!window.DecompressionStream) {
      return (await fetchOk('tutor.wasm' + query)).arrayBuffer();
    }
    const bytes = new Uint8Array(await (await fetchOk('tutor.wasm.gz' + query)).arrayBuffer());
    if (bytes[0] !== 0x1f || bytes[1] !== 0x8b) return bytes.buffer;
    const unpacked = new Blob([bytes]).stream().pipeThrough(new DecompressionStream('gzip'));
    return new Response(unpacked).arrayBuffer();
  }

  async function fetchOk(address) {
    const answer = await fetch(address);
    if (!answer.ok) throw new Error(address + ': ' + answer.status + ' ' + answer.statusText);
    return answer;
  }

  // The browser's first English voice, a female one where it says so, as on the desktop.
  function englishVoice() {
    const voices = speechSynthesis.getVoices().filter((voice) => /^en/i.test(voice.lang));
    return voices.find((voice) => /female|woman|girl/i.test(voice.name)) || voices[0] || null;
  }

  // The on-screen key pad: big keys for a child's finger, each tap one key through the same
  // path as the keyboard's. Letters while a name is typed, capitals for a name's first letter;
  // the teacher's view's keys while it is open. A row too long for the screen's width goes on
  // in the next line, so every key keeps at least kLeastKey pixels each way.
  const kLessonRows = [
    ['1', '2', '3', '4', '5', '6', '7', '8', '9', '0'],
    ['Escape', 'Backspace', ' ', 'y', 'n', 'Enter'],
  ];
  // Esc with the letters too: it goes back from a name's second field and the class question.
  const kLetterRows = [
    ['Escape', '1', '2', '3', '4', '5', '6', '7', '8', '9', '0'],
    ['q', 'w', 'e', 'r', 't', 'y', 'u', 'i', 'o', 'p'],
    ['a', 's', 'd', 'f', 'g', 'h', 'j', 'k', 'l', 'Backspace'],
    ['Shift', 'z', 'x', 'c', 'v', 'b', 'n', 'm', ' ', 'Enter'],
  ];
  // In pairs above each other: a page up and down, a line up and down, the first and the last
  // pupil, another class and the export, the printout and going back, the printout's answer;
  // and the facts.
  const kTeacherRows = [
    ['PageUp', 'ArrowUp', 'Home', 'c', 'p', 'y', 'f'],
    ['PageDown', 'ArrowDown', 'End', 'e', 'Escape', 'n'],
  ];
  const kRows = { lesson: kLessonRows, letters: kLetterRows, teacher: kTeacherRows };
  // Each key's label: the long one where it fits, else the short one; and the name a screen
  // reader says.
  const kKeyLabels = {
    Escape: ['Esc', 'Esc', 'Escape'],
    Backspace: ['⌫ Back', '⌫', 'Backspace'],
    ' ': ['Space', '␣', 'Space'],
    Enter: ['Enter ⏎', '⏎', 'Enter'],
    Shift: ['⇧ ABC', '⇧', 'Capitals'],
    PageUp: ['PgUp', '⇞', 'Page up'],
    PageDown: ['PgDn', '⇟', 'Page down'],
    ArrowUp: ['↑', '↑', 'Up'],
    ArrowDown: ['↓', '↓', 'Down'],
    Home: ['Home', '⤒', 'First pupil'],
    End: ['End', '⤓', 'Last pupil'],
    F8: ['↻ Again', '↻', 'Say it again (F8)'],
  };
  // Reading aloud's switch shows what it is now.
  const kReadingAloudLabels = { true: ['Voice on', 'On', 'Reading aloud (F9)'],
    false: ['Voice off', 'Off', 'Reading aloud (F9)'] };
  const kTeacherLabels = { c: ['C class', 'C', 'C: another class'],
    f: ['F facts', 'F', 'F: the addition facts'], p: ['P print', 'P', 'P: print'],
    e: ['E export', 'E', 'E: export'] };
  const kWideKeys = [' ', 'Enter'];
  const kLeastKey = 44;
  // Enough for the longest row, the letters' last with reading aloud's two keys.
  const kMostColumns = 14;
  const kGap = 6;
  const pad = document.getElementById('pad');
  let layout = 'lesson';
  let letters = false;
  let capitals = true;
  let readingAloud = null;  // null until the program says, then true or false

  // The keys a layout offers: its rows, and for the pupils' layouts reading aloud's switch where
  // the browser can speak and "say it again" while reading aloud is on. The teacher's keys stay
  // in their pairs; the Voice button above the screen serves there.
  function padRows(name, again) {
    const rows = kRows[name].map((row) => row.slice());
    if (name === 'teacher') return rows;
    const last = rows[rows.length - 1];
    if (again) last.unshift('F8');
    if ('speechSynthesis' in window) last.unshift('F9');
    return rows;
  }

  // The rows as lines of at most `columns` places, a wide key taking two; a row too long for
  // one line is shared out evenly between as few lines as it needs.
  function padLines(rows, columns) {
    const lines = [];
    const places = (key) => (kWideKeys.includes(key) ? 2 : 1);
    for (const row of rows) {
      const total = row.reduce((sum, key) => sum + places(key), 0);
      const perLine = Math.ceil(total / Math.ceil(total / columns));
      let line = [];
      let used = 0;
      for (const key of row) {
        if (line.length && (used + places(key) > perLine || used + places(key) > columns)) {
          lines.push(line);
          line = [];
          used = 0;
        }
        line.push(key);
        used += places(key);
      }
      if (line.length) lines.push(line);
    }
    return lines;
  }

  // How many places a line has at the pad's width: as many as the longest row needs, fewer
  // where keys of kLeastKey would not fit.
  function padColumns() {
    const width = document.documentElement.clientWidth - 2 * kGap;
    const fitting = Math.floor((width + kGap) / (kLeastKey + kGap));
    return Math.max(2, Math.min(fitting, kMostColumns));
  }

  // The pad's height is the tallest layout's, whichever is shown, so that the screen above it
  // keeps its place and size when the keys change between letters and digits.
  function padHeight(columns) {
    const keyHeight = Math.round(Math.max(kLeastKey, Math.min(64, window.innerHeight * 0.06)));
    const lines = Math.max(...Object.keys(kRows).map((name) =>
      padLines(padRows(name, true), columns).length));
    return lines * keyHeight + (lines + 1) * kGap;
  }

  function keyLabel(key) {
    if (key === 'F9') return kReadingAloudLabels[!!readingAloud];
    const labels = (layout === 'teacher' && kTeacherLabels[key]) || kKeyLabels[key];
    if (labels) return labels;
    const shown = letters && !capitals ? key : key.toUpperCase();
    return [shown, shown, shown];
  }

  function drawPad() {
    pad.textContent = '';
    pad.classList.toggle('letters', letters);
    const columns = padColumns();
    pad.style.height = padHeight(columns) + 'px';
    // One width for every key of the layout, so that keys stand in columns on every line.
    const width = document.documentElement.clientWidth - 2 * kGap;
    const longest = Math.max(...padLines(padRows(layout, readingAloud), columns).map((keys) =>
      keys.reduce((sum, key) => sum + (kWideKeys.includes(key) ? 2 : 1), 0)));
    const key = Math.min(96, (width - (longest - 1) * kGap) / longest);
    pad.style.setProperty('--key', Math.floor(key) + 'px');
    for (const keys of padLines(padRows(layout, readingAloud), columns)) {
      const line = document.createElement('div');
      line.className = 'row';
      for (const key of keys) {
        const button = document.createElement('button');
        const [long, short, spoken] = keyLabel(key);
        button.type = 'button';
        button.dataset.key = key;
        button.dataset.short = short;
        button.textContent = long;
        if (spoken !== long) button.setAttribute('aria-label', spoken);
        if (kWideKeys.includes(key)) button.classList.add('wide');
        if (key === 'Shift') button.setAttribute('aria-pressed', capitals ? 'true' : 'false');
        if (key === 'F9') button.setAttribute('aria-pressed', readingAloud ? 'true' : 'false');
        if (key === 'Shift' && capitals) button.classList.add('on');
        line.appendChild(button);
      }
      pad.appendChild(line);
    }
    showTeacherKey();
    fitScreen();
    if (!pad.hidden) fitLabels();
  }

  // A label wider than its key is set smaller, down to kSmallestLabel; then the short label
  // takes its place, smaller again where it must be.
  const kSmallestLabel = 14;
  function fitLabels() {
    const overflows = (button) =>
      button.scrollWidth > button.clientWidth || button.scrollHeight > button.clientHeight;
    const shrink = (button, least) => {
      let size = parseFloat(getComputedStyle(button).fontSize);
      while (overflows(button) && size > least) {
        size -= 1;
        button.style.fontSize = size + 'px';
      }
    };
    for (const button of pad.querySelectorAll('button')) {
      button.style.fontSize = '';
      shrink(button, kSmallestLabel);
      if (!overflows(button)) continue;
      button.style.fontSize = '';
      button.textContent = button.dataset.short;
      shrink(button, 10);
    }
  }

  // Without a keyboard there is no F2: while a name is asked, the corner offers the teacher's view.
  function showTeacherKey() {
    document.getElementById('teacher').hidden =
      pad.hidden || !letters || !document.getElementById('import').hidden;
  }

  function tapKey(key) {
    startSound();
    if (key === 'Shift') {
      capitals = !capitals;
      drawPad();
      return;
    }
    let name = key;
    if (key.length === 1 && key !== ' ') {
      name = letters && capitals ? key.toUpperCase() : key;
    }
    if (!document.getElementById('printout').hidden) {
      if (key === 'Escape') closePrintout();
      return;
    }
    if (calledRun) sendKey(name, false);
    if (letters) {
      const wasCapitals = capitals;
      capitals = key === ' ' || (key === 'Backspace' && capitals);
      if (wasCapitals !== capitals) drawPad();
    }
  }

  // A tap does not take the focus from the screen, so the keyboard goes on typing into the
  // lesson; the key itself comes with the click, which switch access and screen readers give too.
  pad.addEventListener('pointerdown', (event) => {
    if (event.target.closest('button')) event.preventDefault();
  });
  pad.addEventListener('click', (event) => {
    const button = event.target.closest('button');
    if (button) tapKey(button.dataset.key);
  });

  const kScreenLabels = {
    withPad: "The lesson's screen. Tap the keys below it, or type on a keyboard.",
    withoutPad: "The lesson's screen. Type on the keyboard, or show the key pad to tap keys.",
  };

  function showPad(shown) {
    pad.hidden = !shown;
    const button = document.getElementById('key-pad');
    button.classList.toggle('on', shown);
    button.setAttribute('aria-pressed', shown ? 'true' : 'false');
    canvas.setAttribute('aria-label', shown ? kScreenLabels.withPad : kScreenLabels.withoutPad);
    showTeacherKey();
    drawPad();
  }

  // Reading aloud on or off, as the program says (F9, the buttons, this device's last choice).
  function showReadingAloud(on) {
    const button = document.getElementById('reading-aloud');
    button.hidden = !Module.tutorPage.canSpeak();
    button.classList.toggle('on', on);
    button.setAttribute('aria-pressed', on ? 'true' : 'false');
    button.textContent = on ? 'Voice on' : 'Voice off';
    if (readingAloud !== on) {
      readingAloud = on;
      drawPad();
    }
  }

  function padWanted() {
    const asked = new URLSearchParams(location.search).get('pad');
    if (asked === '1' || asked === '0') return asked === '1';
    const kept = localStorage.getItem('tutor-key-pad');
    if (kept === '1' || kept === '0') return kept === '1';
    return window.matchMedia('(any-pointer: coarse)').matches;
  }

  // Files the teacher picked, put in the page's own folder for the program, which adds their
  // results to the data folder at its next wait for a key, under the folder's lock, and says
  // what it added (importSaid). It tells the files apart by what they hold, so a download the
  // browser renamed ("Scores (1).DAT") is taken too.
  async function importFiles(files) {
    const said = document.getElementById('import-said');
    said.textContent = 'Adding the results…';
    try {
      const paths = [];
      let index = 0;
      for (const file of files) {
        const folder = kImportFolder + '/' + index++;
        FS.mkdirTree(folder);
        const path = folder + '/' + file.name.replace(/[\/\n]/g, '_');
        FS.writeFile(path, new Uint8Array(await file.arrayBuffer()));
        paths.push(path);
      }
      const list = paths.join('\n');
      const size = lengthBytesUTF8(list) + 1;
      const text = _malloc(size);
      stringToUTF8(list, text, size);
      Module._tutor_page_request_import(text);
      _free(text);
      wakeKeyWaiter();
    } catch (error) {
      console.warn('import: ' + error);
      said.textContent = 'Could not add the results: the files could not be read.';
    }
  }

  Module.tutorPage = {
    firstPaint: null,
    frames: 0,
    // True while the program sleeps for a key with nothing else to do (tests wait for it).
    idle: false,

    offerKeys(wanted) {
      if (layout === wanted) return;
      layout = wanted;
      letters = wanted === 'letters';
      capitals = true;
      drawPad();
    },

    setPalette(rgb) {
      for (let i = 0; i < 4; ++i) {
        palette[i] = (0xff << 24) | (rgb[3 * i + 2] << 16) | (rgb[3 * i + 1] << 8) | rgb[3 * i];
      }
    },

    draw(pixels) {
      for (let i = 0; i < pixels.length; ++i) imageWords[i] = palette[pixels[i] & 3];
      context.putImageData(image, 0, 0);
      this.frames += 1;
      this.idle = false;
      this.lastDraw = performance.now();
      if (this.firstPaint === null) {
        this.firstPaint = performance.now();
        document.body.classList.add('running');
      }
    },

    // A hidden tab gets no animation frames: it goes on slowly instead of stopping.
    nextAnimationFrame() {
      return new Promise((resolve) => {
        let done = false;
        const finish = () => {
          if (!done) {
            done = true;
            resolve();
          }
        };
        requestAnimationFrame(finish);
        setTimeout(finish, 250);
      });
    },

    keyEventOrTimeout(milliseconds) {
      if (milliseconds >= kIdleKeyWait) this.idle = true;
      return new Promise((resolve) => {
        const timer = setTimeout(() => {
          keyWaiter = null;
          resolve();
        }, milliseconds);
        keyWaiter = () => {
          clearTimeout(timer);
          resolve();
        };
      });
    },

    play(samples, rate) {
      this.silence();
      if (!audio) return;
      if (audio.state === 'suspended') audio.resume();
      const buffer = audio.createBuffer(1, samples.length, rate);
      const channel = buffer.getChannelData(0);
      for (let i = 0; i < samples.length; ++i) channel[i] = samples[i] / 32768;
      playing = audio.createBufferSource();
      playing.buffer = buffer;
      playing.connect(audio.destination);
      playing.start();
      playingEnds = audio.currentTime + buffer.duration;
    },

    silence() {
      if (playing) {
        try {
          playing.stop();
        } catch (error) {
          // already ended
        }
        playing = null;
      }
    },

    showSoundState(muted) {
      document.getElementById('sound').textContent = muted ? 'Sound off (F12)' : '';
    },

    // What was handed to the synthesiser lately, for the page's tests: texts, null for a stop.
    said: [],

    canSpeak() {
      return 'speechSynthesis' in window;
    },

    say(text, rate) {
      this.said.push(text);
      if (this.said.length > 200) this.said.shift();
      const utterance = new SpeechSynthesisUtterance(text);
      utterance.lang = 'en-US';
      utterance.rate = rate;
      const voice = englishVoice();
      if (voice) utterance.voice = voice;
      const tuneLeft = playing && audio ? playingEnds - audio.currentTime : 0;
      if (tuneLeft <= 0 && !heldTexts.length) {
        speechSynthesis.speak(utterance);
        return;
      }
      heldTexts.push(utterance);
      if (heldTimer === null) {
        heldTimer = setTimeout(() => {
          heldTimer = null;
          const texts = heldTexts;
          heldTexts = [];
          texts.forEach((held) => speechSynthesis.speak(held));
        }, Math.max(0, tuneLeft) * 1000);
      }
    },

    speaking() {
      return heldTexts.length > 0 ||
        ('speechSynthesis' in window && (speechSynthesis.speaking || speechSynthesis.pending));
    },

    stopSpeaking() {
      if (this.said.length && this.said[this.said.length - 1] !== null) this.said.push(null);
      heldTexts = [];
      if (heldTimer !== null) clearTimeout(heldTimer);
      heldTimer = null;
      if ('speechSynthesis' in window) speechSynthesis.cancel();
    },

    // Every tab of the site shares one lock, so one tab's score write never overwrites
    // another's: under it the folder is loaded from storage, written, and stored back.
    takeDataLock() {
      return new Promise((resolve) => {
        const loadFolder = () =>
          new Promise((release) => {
            releaseLock = release;
            syncFolder(true).then((error) => {
              folderLoaded = !error;
              if (error) storageTrouble(kNotLoaded, 'cannot load from storage: ' + error);
              else storageRead();
              resolve(folderLoaded);
            });
          });
        if (navigator.locks) {
          navigator.locks.request(kLockName, loadFolder);
        } else {
          loadFolder();
        }
      });
    },

    writeBackData() {
      return new Promise((resolve) => {
        const done = () => {
          const release = releaseLock;
          releaseLock = null;
          folderLoaded = false;
          if (release) release();
          resolve();
        };
        if (!folderLoaded) return done();
        syncFolder(false).then((error) => {
          lastStoreFailed = !!error;
          if (error) storageTrouble(kNotSaved, 'cannot store: ' + error);
          done();
        });
      });
    },

    // A print's pages, then each of its jobs' raw printer stream for the download.
    beginPrintout(title, html) {
      printouts.push({ title: title, html: html, files: [] });
    },

    addPrinterFile(name, bytes) {
      printouts[printouts.length - 1].files.push({ name: name, bytes: bytes });
    },

    endPrintout() {
      if (overlay.hidden) {
        showNextPrintout();
      } else {
        overlay.querySelector('.close').textContent = 'Next printout (Esc)';
      }
    },

    // The browser's print dialog for a printout's document (tests put a recorder here).
    printDialog(frameWindow) {
      if (!navigator.webdriver) frameWindow.print();
    },

    // The teacher's view offers to add results from another copy of the score file and the
    // history (a download from another browser, or the files of a desktop's data folder).
    offerImport(offered) {
      document.getElementById('import').hidden = !offered;
      showTeacherKey();
      const note = document.getElementById('storage-note');
      note.textContent = '';
      if (!offered) {
        document.getElementById('import-said').textContent = '';
        return;
      }
      // The teacher hears it where the results are looked after: a browser that may clear
      // the scores when storage runs short.
      // Once a start: a teacher who read it taps it away.
      if (storageNoted || !navigator.storage || !navigator.storage.persisted) return;
      navigator.storage.persisted().then((kept) => {
        if (kept || document.getElementById('import').hidden) return;
        note.textContent = kStorageNotKept;
        storageNoted = true;
      }).catch(() => {});
    },

    importSaid(text) {
      document.getElementById('import-said').textContent =
        lastStoreFailed ? text + ' ' + kNotStored : text;
    },

    offerDownload(path, name, type) {
      try {
        download(FS.readFile(path), name, type);
      } catch (error) {
        console.warn('download: cannot read ' + path + ': ' + error);
      }
    },

    // This device's choice of reading aloud ("on", "off"), or "" when none was made here.
    readingAloudKept() {
      try {
        const kept = localStorage.getItem(kReadingAloudKept);
        return kept === 'on' || kept === 'off' ? kept : '';
      } catch (error) {
        return '';
      }
    },

    // Reading aloud as it is now: shown on its buttons; kept for this device when the user
    // switched it (F9 or a button), not when it only started so.
    readingAloudIs(on, switched) {
      showReadingAloud(on);
      if (!switched) return;
      try {
        localStorage.setItem(kReadingAloudKept, on ? 'on' : 'off');
      } catch (error) {
        console.warn('reading aloud: the choice cannot be kept: ' + error);
      }
    },

    // The school's settings file beside the site: its text, or null when there is none.
    async siteSettings() {
      try {
        const answer = await fetch(kSettingsFile, { cache: 'no-cache' });
        if (answer.status === 404) return null;
        if (!answer.ok) throw new Error(answer.status + ' ' + answer.statusText);
        return await answer.text();
      } catch (error) {
        console.warn(kSettingsFile + ': ' + error);
        return null;
      }
    },

    settingsTrouble(text) {
      document.getElementById('storage-trouble').textContent = text;
    },

    // "argon2id" when the text is a hash the check can read, else "malformed".
    codeHashForm(hash) {
      const form = /^\$argon2id\$v=19\$m=\d+,t=\d+,p=\d+\$[A-Za-z0-9+\/]+\$[A-Za-z0-9+\/]+$/;
      return form.test(hash) ? 'argon2id' : 'malformed';
    },

    // Whether the code is the hash's: "right", "wrong", or "unchecked" when the check could not
    // run (its library did not load), which the page says.
    async checkCode(hash, code) {
      try {
        const library = await loadCodeCheck();
        return (await library.argon2Verify({ password: code, hash: hash })) ? 'right' : 'wrong';
      } catch (error) {
        console.warn('teacher code: ' + error);
        this.settingsTrouble('The teacher code could not be checked here: ' + error.message +
                             '. Reload the page with a connection and try again.');
        return 'unchecked';
      }
    },

    // What closing the tab does: "ask" while work may be lost, "end" on a screen that only waits.
    closeRule: 'ask',

    // Whether leaving the page now asks first: while a lesson or the teacher's view is on the
    // screen, not on the name screen or after the run ended.
    asksBeforeLeaving() {
      return this.closeRule === 'ask' && calledRun && layout !== 'letters' &&
             !document.body.classList.contains('ended');
    },

    runEnded(message) {
      const ended = document.getElementById('ended');
      ended.querySelector('.why').textContent = message;
      ended.hidden = false;
      document.body.classList.add('ended');
    },
  };

  // The browser's storage is opened while the program's code compiles; the files go into the
  // folder once its memory exists, before the first program starts.
  Module.preInit = [
    function () {
      IDBFS.getDB(kDataFolder, () => {});
    },
  ];
  Module.preRun = [
    function () {
      FS.mkdir(kDataFolder);
      FS.mount(IDBFS, {}, kDataFolder);
      addRunDependency('data-folder');
      syncFolder(true).then((error) => {
        if (error) storageTrouble(kNotLoaded, 'cannot load from storage: ' + error);
        performance.mark('tutor-data-folder');
        removeRunDependency('data-folder');
      });
    },
  ];
  Module.locateFile = (path, prefix) => prefix + path + (kVersion ? '?v=' + kVersion : '');
  Module.instantiateWasm = (imports, receive) => {
    programBytes()
      .then((bytes) => WebAssembly.instantiate(bytes, imports))
      .then((made) => receive(made.instance, made.module))
      .catch((error) => {
        console.warn('the program could not be loaded: ' + error);
        Module.tutorPage.runEnded('The lessons could not be loaded: ' + error.message +
                                  '. Reload the page.');
      });
    return {};
  };
  Module.onRuntimeInitialized = () => performance.mark('tutor-started');
  Module.print = (text) => console.log(text);
  Module.printErr = (text) => console.warn(text);

  window.addEventListener('keydown', onKeyDown);
  window.addEventListener('resize', drawPad);
  if (window.ResizeObserver) new ResizeObserver(fitScreen).observe(document.getElementById('room'));
  document.addEventListener('fullscreenchange', fitScreen);
  document.getElementById('full-screen').addEventListener('click', toggleFullScreen);
  document.getElementById('key-pad').addEventListener('click', () => {
    const shown = pad.hidden;
    localStorage.setItem('tutor-key-pad', shown ? '1' : '0');
    showPad(shown);
  });
  document.getElementById('again').addEventListener('click', () => location.reload());
  document.getElementById('teacher').addEventListener('click', () => tapKey('F2'));
  const importPicker = document.getElementById('import-files');
  document.getElementById('import').addEventListener('click', () => importPicker.click());
  const importSaid = document.getElementById('import-said');
  importSaid.addEventListener('click', () => (importSaid.textContent = ''));
  window.addEventListener('keydown', () => (importSaid.textContent = ''));
  const trouble = document.getElementById('storage-trouble');
  trouble.addEventListener('click', () => (trouble.textContent = ''));
  const storageNote = document.getElementById('storage-note');
  storageNote.addEventListener('click', () => (storageNote.textContent = ''));
  importPicker.addEventListener('change', () => {
    if (importPicker.files.length) importFiles(Array.from(importPicker.files));
    importPicker.value = '';
  });
  window.addEventListener('pointerdown', askToKeepStorage);
  // Closing the tab in the middle of a set asks first, as closing the desktop's window does.
  window.addEventListener('beforeunload', (event) => {
    if (!Module.tutorPage.asksBeforeLeaving()) return;
    event.preventDefault();
    event.returnValue = '';
  });
  document.getElementById('reading-aloud').addEventListener('click', () => {
    startSound();
    if (calledRun) sendKey('F9', false);
  });
  window.addEventListener('pointerdown', startSound);
  drawPad();
  showPad(padWanted());

  if ('serviceWorker' in navigator && location.protocol !== 'file:') {
    navigator.serviceWorker.register('service-worker.js', { updateViaCache: 'none' })
      .catch((error) => {
        console.warn('offline start not available: ' + error);
      });
  }
})();

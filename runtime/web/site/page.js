// SPDX-License-Identifier: GPL-3.0-or-later
// The page's own script, put in front of the compiled program's script. It mounts the data folder
// from the browser's storage before the program starts, and gives the web backend
// (runtime/web/page_bridge.cpp) the canvas, the keys, the sound, the storage and the printouts.
(function () {
  performance.mark('tutor-script');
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

  function closePrintout() {
    const overlay = document.getElementById('printout');
    overlay.hidden = true;
    overlay.querySelector('iframe').srcdoc = '';
    canvas.focus();
  }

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

  function onKeyDown(event) {
    startSound();
    if (!document.getElementById('printout').hidden) {
      if (event.key === 'Escape') closePrintout();
      if (!event.ctrlKey && !event.metaKey) event.preventDefault();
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

  // The browser's first English voice, a female one where it says so, as on the desktop.
  function englishVoice() {
    const voices = speechSynthesis.getVoices().filter((voice) => /^en/i.test(voice.lang));
    return voices.find((voice) => /female|woman|girl/i.test(voice.name)) || voices[0] || null;
  }

  // The on-screen key pad: big keys for a child's finger, each tap one key through the same
  // path as the keyboard's. Letters while a name is typed, capitals for a name's first letter;
  // the teacher's view's keys while it is open.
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
  // pupil, another class and the export, the facts and the printout, going back, the printout's
  // answer.
  const kTeacherRows = [
    ['PageUp', 'ArrowUp', 'Home', 'c', 'f', 'Escape', 'y'],
    ['PageDown', 'ArrowDown', 'End', 'e', 'p', 'n'],
  ];
  const kRows = { lesson: kLessonRows, letters: kLetterRows, teacher: kTeacherRows };
  const kKeyLabels = { Escape: 'Esc', Backspace: '⌫ Back', ' ': 'Space', Enter: 'Enter ⏎',
    Shift: '⇧ ABC', PageUp: 'PgUp', PageDown: 'PgDn', ArrowUp: '↑', ArrowDown: '↓',
    Home: 'Home', End: 'End' };
  const kTeacherLabels = { c: 'C class', f: 'F facts', p: 'P print', e: 'E export' };
  const pad = document.getElementById('pad');
  let layout = 'lesson';
  let letters = false;
  let capitals = true;

  function drawPad() {
    pad.textContent = '';
    pad.classList.toggle('letters', letters);
    const labels = layout === 'teacher' ? kTeacherLabels : {};
    for (const row of kRows[layout]) {
      const line = document.createElement('div');
      line.className = 'row';
      for (const key of row) {
        const button = document.createElement('button');
        button.type = 'button';
        button.dataset.key = key;
        button.textContent = labels[key] || kKeyLabels[key] ||
          (letters && !capitals ? key : key.toUpperCase());
        if (key === ' ' || key === 'Enter') button.classList.add('wide');
        if (key === 'Shift' && capitals) button.classList.add('on');
        line.appendChild(button);
      }
      pad.appendChild(line);
    }
    showTeacherKey();
    fitScreen();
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

  pad.addEventListener('pointerdown', (event) => {
    const button = event.target.closest('button');
    if (!button) return;
    event.preventDefault();
    tapKey(button.dataset.key);
  });

  function showPad(shown) {
    pad.hidden = !shown;
    document.getElementById('key-pad').classList.toggle('on', shown);
    showTeacherKey();
    fitScreen();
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
      speechSynthesis.speak(utterance);
    },

    stopSpeaking() {
      if (this.said.length && this.said[this.said.length - 1] !== null) this.said.push(null);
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

    showPrintout(name, html, bytes) {
      const overlay = document.getElementById('printout');
      const frame = overlay.querySelector('iframe');
      overlay.querySelector('.save').onclick = () =>
        download(bytes, name + '.prn', 'application/octet-stream');
      overlay.querySelector('.print').onclick = () => frame.contentWindow.print();
      overlay.querySelector('.close').onclick = closePrintout;
      frame.onload = () => {
        if (frame.srcdoc && !navigator.webdriver) frame.contentWindow.print();
      };
      frame.srcdoc = html;
      overlay.hidden = false;
      overlay.dataset.job = name;
    },

    // The teacher's view offers to add results from another copy of the score file and the
    // history (a download from another browser, or the files of a desktop's data folder).
    offerImport(offered) {
      document.getElementById('import').hidden = !offered;
      showTeacherKey();
      if (!offered) document.getElementById('import-said').textContent = '';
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
      // Ask the browser to keep the scores when storage runs short.
      if (navigator.storage && navigator.storage.persist) navigator.storage.persist();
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
  Module.onRuntimeInitialized = () => performance.mark('tutor-started');
  Module.print = (text) => console.log(text);
  Module.printErr = (text) => console.warn(text);

  window.addEventListener('keydown', onKeyDown);
  window.addEventListener('resize', fitScreen);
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
  importPicker.addEventListener('change', () => {
    if (importPicker.files.length) importFiles(Array.from(importPicker.files));
    importPicker.value = '';
  });
  window.addEventListener('pointerdown', startSound);
  drawPad();
  showPad(padWanted());

  if ('serviceWorker' in navigator && location.protocol !== 'file:') {
    navigator.serviceWorker.register('service-worker.js').catch((error) => {
      console.warn('offline start not available: ' + error);
    });
  }
})();

// The page's side of the browser build (src/app/WebPage.cpp calls into Module.haulhero): the status, state and
// report that scripts and tests read; every error shown on the page and in the console; the saves on IndexedDB,
// read before the game starts and written after commits, at the end of a run and when the page is hidden; and
// the sound woken by the first touch, click or key, as browsers require.
(function () {
  var errorBox = document.getElementById('haulhero-errors');
  var loading = document.getElementById('haulhero-loading');
  window.haulheroStatus = 'loading';
  window.haulheroErrors = [];

  function showError(text) {
    window.haulheroErrors.push(text);
    console.error(text);
    if (errorBox) {
      errorBox.style.display = 'block';
      errorBox.textContent += text + '\n';
    }
    if (loading) loading.style.display = 'none';
  }
  function fail(text) {
    showError(text);
    window.haulheroStatus = 'error';
  }

  // One sync at a time: a request during one runs once more after it; `done` runs after a sync that began later.
  // A sync lists the folder, then reads each file: one that SQLite removes in between (its write-ahead log, when the
  // save closes) fails that sync, and the next one, which no longer lists it, writes everything. So a failed sync is
  // tried again, and only one that keeps failing is an error.
  var syncing = false, again = false, afterSync = [], failedInARow = 0;
  var kSyncTries = 3;
  function sync(done) {
    if (done) afterSync.push(done);
    if (syncing) {
      again = true;
      return;
    }
    syncing = true;
    FS.syncfs(false, function (error) {
      syncing = false;
      failedInARow = error ? failedInARow + 1 : 0;
      if (error && failedInARow < kSyncTries) {
        sync();
        return;
      }
      if (error) {
        showError('haulhero: the saves could not be written to IndexedDB (' + error + ')');
        failedInARow = 0;
      }
      if (again) {
        again = false;
        sync();
        return;
      }
      var waiting = afterSync;
      afterSync = [];
      waiting.forEach(function (callback) { callback(); });
    });
  }

  // The canvas has devicePixelRatio pixels per CSS pixel (SDL reads it), but past two a phone's screen shows no more
  // of this game's detail and each pixel costs as much: at most two, so a 3× phone draws half the pixels.
  var screenRatio = window.devicePixelRatio || 1;
  Object.defineProperty(window, 'devicePixelRatio', { get: function () { return Math.min(screenRatio, 2); } });

  Module.canvas = document.getElementById('canvas');
  Module.print = function (text) { console.log(text); };
  // The program's terminal: errors are the page's errors, the rest (warnings) stays in the console.
  Module.printErr = function (text) {
    if (/\[error\]|^haulhero:/.test(text)) showError(text);
    else console.warn(text);
  };
  Module.setStatus = function (text) {
    if (loading && text) loading.textContent = text;
  };
  Module.onAbort = function (what) { fail('haulhero stopped: ' + what); };
  window.addEventListener('error', function (event) { fail('haulhero: ' + event.message); });
  window.addEventListener('unhandledrejection', function (event) { fail('haulhero: ' + event.reason); });
  Module.canvas.addEventListener('webglcontextlost', function (event) {
    event.preventDefault();
    fail('haulhero: the browser took the WebGL context away; reload the page');
  });

  // Beside the packed assets' own loader, which joins the list too.
  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    FS.mkdir('/haulhero');
    FS.mount(IDBFS, {}, '/haulhero');
    addRunDependency('haulhero-saves');
    FS.syncfs(true, function (error) {
      if (error) showError('haulhero: the saves could not be read from IndexedDB (' + error + '); starting without them');
      removeRunDependency('haulhero-saves');
    });
  });

  Module.haulhero = {
    firstFrame: function () {
      window.haulheroFirstFrameMs = performance.now();
      if (window.haulheroStatus === 'loading') window.haulheroStatus = 'running';
      if (loading) loading.style.display = 'none';
    },
    state: function (frames, player) { window.haulheroState = { frames: frames, player: player }; },
    sync: function () { sync(); },
    // The report is set only once the saves are in IndexedDB, so a reload after it sees every commit.
    finish: function (report, exitCode) {
      sync(function () {
        window.haulheroReport = JSON.parse(report);
        if (exitCode === 0) window.haulheroStatus = 'done';
        else fail('haulhero: the run ended with exit code ' + exitCode);
      });
    },
    error: fail,
  };

  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden' && window.haulheroStatus === 'running') sync();
  });
  window.addEventListener('pagehide', function () {
    if (window.haulheroStatus === 'running') sync();
  });

  ['pointerup', 'touchend', 'click', 'keydown'].forEach(function (type) {
    document.addEventListener(type, function () {
      var audio = Module.SDL2 && Module.SDL2.audioContext;
      if (audio && audio.state === 'suspended') audio.resume();
    }, true);
  });
})();

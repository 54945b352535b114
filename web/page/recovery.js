// What the page does when the browser takes its WebGL context away, as
// iPadOS does from a web app left in the background and Chrome on Android
// when its GPU process restarts: the program's pictures and fonts went with
// the context, so the page starts the program again, in the exercise's
// state as the program last handed it over (web/pageState.js), once the
// context is given back, or a few seconds after the page is seen again
// without it. Meanwhile the page shows its background alone. The state
// crosses the reload in the tab's sessionStorage, read once: a later
// opening of the page starts with the intro.
(function () {
  'use strict';
  var program = window.Module;
  // Without WebGL the program never starts.
  if (!program || !program.canvas)
    return;
  var canvas = program.canvas;
  var storageKey = 'plavorin-reprise';
  var patienceMs = 3000;

  var keptState = null;
  var stateToRestore = null;
  try {
    stateToRestore = sessionStorage.getItem(storageKey);
    sessionStorage.removeItem(storageKey);
  } catch (e) {
  }
  program.keepExerciseState = function (line) {
    keptState = line;
  };
  program.takeExerciseState = function () {
    var line = stateToRestore;
    stateToRestore = null;
    return line;
  };

  // The program's own context, made by the page's first script.
  var context = canvas.getContext('webgl');
  var lost = false;
  var restarting = false;
  var timer = null;
  // A program that has ended is not started again: a start that failed (a
  // damaged file) shows why, and its context may go with its window.
  var ended = false;
  ['onExit', 'onAbort'].forEach(function (name) {
    var before = program[name];
    program[name] = function () {
      ended = true;
      clearTimeout(timer);
      if (before)
        return before.apply(this, arguments);
    };
  });
  function restart() {
    if (restarting || ended)
      return;
    restarting = true;
    try {
      if (keptState !== null)
        sessionStorage.setItem(storageKey, keptState);
    } catch (e) {
    }
    location.reload();
  }
  // The page's background alone, rather than whatever the browser makes of
  // a canvas without its context.
  function noteTheLoss() {
    lost = true;
    canvas.style.visibility = 'hidden';
  }
  // The patience counts while the page is seen. A page that comes back
  // from the background may find its context gone without having been told.
  function waitForTheContext() {
    clearTimeout(timer);
    timer = null;
    if (ended || document.visibilityState === 'hidden')
      return;
    if (!lost && context && context.isContextLost())
      noteTheLoss();
    if (lost)
      timer = setTimeout(restart, patienceMs);
  }
  canvas.addEventListener('webglcontextlost', function (event) {
    // The browser may give a context back only to a page that asks so.
    event.preventDefault();
    noteTheLoss();
    waitForTheContext();
  });
  canvas.addEventListener('webglcontextrestored', restart);
  document.addEventListener('visibilitychange', waitForTheContext);
})();

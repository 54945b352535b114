// Keeps the site working without the network where the browser allows it:
// registers service-worker.js, which keeps every file of this version, and
// asks the browser to keep them. The program needs none of it: a browser
// that refuses any of it (no service worker over plain http, in some private
// windows, in an old browser) runs the page online, from the server.
(function () {
  'use strict';
  if (!('serviceWorker' in navigator) || !window.PerformanceObserver)
    return;

  // Resolves once the page has fetched the program's files and shown the
  // program's first frame: from then on nothing of the program comes from
  // the site any more, and the worker's own fetches and checks do not slow
  // the start down.
  function firstFrameShown() {
    return new Promise(function (resolve) {
      window.addEventListener('plavorin:first-frame', resolve, { once: true });
    });
  }
  function programFetched() {
    var wanted = ['plavorin.js', 'plavorin.wasm', 'plavorin.data'];
    var seen = {};
    return new Promise(function (resolve) {
      var observer = new PerformanceObserver(function (list) {
        list.getEntries().forEach(function (entry) {
          seen[entry.name.split(/[?#]/)[0].split('/').pop()] = true;
        });
        if (wanted.every(function (name) { return seen[name]; })) {
          observer.disconnect();
          resolve();
        }
      });
      observer.observe({ type: 'resource', buffered: true });
    });
  }

  // A newer version, once it holds all of its files, takes over from the
  // one that served this page. This page keeps the program it has already
  // fetched; the next page opened is the new version, whole.
  function takeOverWhenInstalled(registration) {
    function offer(worker) {
      if (worker && navigator.serviceWorker.controller)
        worker.postMessage('take over');
    }
    // The new version may be waiting already, installing, or found later.
    function watch(worker) {
      if (!worker)
        return;
      if (worker.state === 'installed')
        offer(worker);
      worker.addEventListener('statechange', function () {
        if (worker.state === 'installed')
          offer(worker);
      });
    }
    watch(registration.waiting);
    watch(registration.installing);
    registration.addEventListener('updatefound', function () {
      watch(registration.installing);
    });
  }

  // Without it a browser short of space may delete the site's copy, and
  // Safari deletes it after weeks without a visit in the browser.
  function askToKeepStorage() {
    var storage = navigator.storage;
    if (!storage || !storage.persist || !storage.persisted)
      return;
    storage.persisted().then(function (persisted) {
      return persisted || storage.persist();
    }).catch(function () {});
  }

  // When the last look for a newer version was asked for.
  var lastLook = -Infinity;

  // Asks the server whether the worker, and so the site, changed. The
  // browser's own check may be told that it did not: the zip gives all its
  // files the release's date, so two builds of one release (with another
  // contact address) have the same date, and their workers the same size.
  // The worker fetched again, whole, leaves that check nothing stale to
  // compare with. Offline, there is nothing newer to find.
  function lookForANewVersion(registration) {
    lastLook = Date.now();
    fetch('service-worker.js', { cache: 'reload' }).then(function () {
      return registration.update();
    }).catch(function () {});
  }

  // A tablet takes an app back from the background without loading its
  // page again, and WebKit looks for a new worker only after a page load:
  // the page looks itself each time it is shown again, at most once a
  // minute, so that a pupil going back and forth between apps does not
  // ask the server every time.
  function lookWhenShownAgain(registration) {
    document.addEventListener('visibilitychange', function () {
      if (document.visibilityState === 'visible' && Date.now() - lastLook >= 60000)
        lookForANewVersion(registration);
    });
  }

  Promise.all([programFetched(), firstFrameShown()]).then(function () {
    return navigator.serviceWorker.register('service-worker.js');
  }).then(function (registration) {
    takeOverWhenInstalled(registration);
    askToKeepStorage();
    lookForANewVersion(registration);
    lookWhenShownAgain(registration);
  }).catch(function (error) {
    console.warn('Plavorin: no copy kept for offline use: ' + error);
  });
})();

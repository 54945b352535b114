// Drives a page of the browser build in one engine for the web tests
// (WebPageTest.cpp, SiteTest.cpp, OtherEnginesTest.cpp, DriverTest.cpp),
// which judge what it prints:
//     node driver.js ENGINE SCENARIO ARGUMENT... [--profile DIR] [--no-webgl]
// ENGINE is chromium (Debian's headless shell), chromium-full (its full
// Chromium, which can tell whether the site installs), firefox (Firefox
// ESR) or webkit (WebKitGTK); the last two open a window on the X display
// of DISPLAY. --profile keeps the browser's profile in DIR from one run to
// the next; --no-webgl offers the page no WebGL. URL is a page's address:
// the one-file page's file://, or the site at the test's nginx.
//     session URL OUTDIR           the intro, 3 4 7 Enter, the three « ? »
//     rest URL OUTDIR              the board of 347, 10 s at rest, then 52 Enter
//     pace URL RATE                the intro and its fade, animation frames at RATE Hz
//     tablet URL OUTDIR DIGITS     typed on a tablet's on-screen keyboard
//     viewport URL OUTDIR WIDTH HEIGHT  the exercise screen in a view of that size
//     message URL                  the page's message in place of the program
//     no-memory URL                the same, every WebAssembly instantiation
//                                  refused for want of memory
//     site URL OUTDIR              the first visits: the manifest, the service worker
//     offline-visit URL OUTDIR     a visit with the server stopped
//     update URL OUTDIR VERSION    two visits to a new version, and a fresh browser's
//     refused URL insecure|refused OUTDIR  no service worker
//     taps URL                     a double tap on a tablet
//     offline-reload URL OUTDIR SERVER_PID  two visits, then a reload once the
//                                  server, process SERVER_PID, is stopped
//     context-loss URL OUTDIR given-back|never  the WebGL context lost on a
//                                  board in the background, given back or never
//     controls URL                 keys, a click, a tap and visibility on controls.html
//     starts URL...                each address's start: the exercise screen or a message
//     kept-version URL OUTDIR      an installed site whose server answers wrongly
//     shown-again URL OUTDIR SITE_LINK NEW_FOLDER VERSION  the page hidden and shown
//                                  again while its server's folder holds a new version
//     keyboard, tree, axe          the layer for a keyboard and a screen reader
//                                  (layer-scenarios.js)
// Some need what only some engines have (scenarios.js): a profile, scripts
// before the page's own, Chromium's switches or DevTools protocol.
// It prints one line per fact: "console: <line>" for each line the program
// logs, "picture: <state> <png>", "message: <json>", "csp violation:
// <report>" for anything the page's Content-Security-Policy refused, and
// each scenario's own. Every wait ends on what the page shows, and fails
// only at its deadline.
'use strict';
const { parseArgs } = require('util');
const { launchEngine, engineNames } = require('./engines');
const { PageRun } = require('./page-run');
const { scenarios } = require('./scenarios');

async function main() {
  const { values, positionals } = parseArgs({
    allowPositionals: true,
    options: { profile: { type: 'string' }, 'no-webgl': { type: 'boolean' } },
  });
  const [engine, scenario, ...args] = positionals;
  if (!engineNames.includes(engine) || !scenarios[scenario]) {
    console.error('usage: node driver.js ' + engineNames.join('|') + ' ' +
                  Object.keys(scenarios).join('|') + ' ARGUMENT... [--profile DIR] [--no-webgl]');
    process.exit(2);
  }
  const given = { profile: values.profile, webgl: !values['no-webgl'] };
  const runs = [];
  const launch = async (options = {}) => {
    const run = new PageRun(await launchEngine(engine, { ...given, ...options }));
    runs.push(run);
    return run;
  };
  try {
    await scenarios[scenario](launch, ...args);
  } finally {
    for (const run of runs)
      await run.close().catch(error => console.error('closing ' + engine + ': ' + error.message));
  }
}

main().then(() => process.exit(0), error => {
  console.error(error && error.stack ? error.stack : String(error));
  process.exit(1);
});

// Waits of the scripts that drive the pages: each polls what the page shows
// and fails only at its deadline.
'use strict';

function sleep(ms) {
  return new Promise(resolve => setTimeout(resolve, ms));
}

// Polls condition every 100 ms until it holds; throws after deadlineMs.
async function waitUntil(what, condition, deadlineMs) {
  const deadline = Date.now() + deadlineMs;
  for (;;) {
    if (await condition())
      return;
    if (Date.now() > deadline)
      throw new Error('timed out waiting for ' + what);
    await sleep(100);
  }
}

module.exports = { sleep, waitUntil };

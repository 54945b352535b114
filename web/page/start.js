// How the page starts the program: the WebGL check, the French messages
// when it cannot start, the digits typed on a tablet, and the program's
// script. One of the page's scripts (web/CMakeLists.txt lists them), which
// MakePage.cmake puts into the page's one script, in order.
(function () {
  'use strict';
  var canvas = document.getElementById('canvas');
  var field = document.getElementById('digits');
  var message = document.getElementById('message');

  function show(text) {
    document.getElementById('picture').hidden = true;
    message.textContent = text;
    message.hidden = false;
  }

  // The report the program writes when a file of its own fails to load,
  // in Latin-1, unless its server gave it something other than its files
  // (serverFaults.js).
  function showCrashReport() {
    var text = 'Le programme n\u2019a pas pu d\u00e9marrer.';
    try {
      var bytes = Module.FS.readFile('Rapport de crash.txt');
      text = new TextDecoder('windows-1252').decode(bytes);
    } catch (e) {
    }
    window.plavorinServerFault().then(function (fault) {
      show(fault || text);
    });
  }

  // The program takes keys on the whole page: a keyboard's keys never
  // reach the field. A character that a tablet's keyboard types into it
  // goes to the program as a key of its own, and the field gets back at
  // once what it held: the program's dots, one per digit typed, which the
  // layer (web/page/layer.js) puts there as the program draws them
  // (data-dots). A digit is never in the field.
  function sendKey(key, code) {
    var options = { key: key, code: code, bubbles: true, cancelable: true };
    window.dispatchEvent(new KeyboardEvent('keydown', options));
    window.dispatchEvent(new KeyboardEvent('keyup', options));
  }
  function showTheDots() {
    field.value = field.dataset.dots || '';
    field.setSelectionRange(field.value.length, field.value.length);
  }
  field.addEventListener('input', function (event) {
    if (event.inputType && event.inputType.indexOf('deleteContent') === 0) {
      sendKey('Backspace', 'Backspace');
    } else {
      var dots = field.dataset.dots || '';
      var typed = field.value.split('').filter(function (character) {
        return dots.indexOf(character) < 0 && !/\s/.test(character);
      });
      for (var i = 0; i < typed.length; ++i)
        sendKey(typed[i], /[0-9]/.test(typed[i]) ? 'Digit' + typed[i] : '');
    }
    showTheDots();
  });
  field.addEventListener('focus', showTheDots);
  showTheDots();

  // The program's own context, asked for as the program's EGL asks for it:
  // the program then finds it made, and no second context is made for the
  // question.
  var webgl = null;
  try {
    webgl = canvas.getContext('webgl', { alpha: false, depth: false, stencil: false,
                                         antialias: false });
  } catch (e) {
  }
  if (!webgl) {
    show('Plavorin a besoin de WebGL pour dessiner, et ce navigateur ne le propose pas ' +
         'ou l\u2019a d\u00e9sactiv\u00e9. Essayez un autre navigateur, ou activez ' +
         'l\u2019acc\u00e9l\u00e9ration mat\u00e9rielle dans ses r\u00e9glages.');
    // The one file's program script comes next in the page and runs all
    // the same: its WebAssembly is never made, so it never starts, and
    // what its runtime says as it loads (the GL emulation's notes) is kept
    // from the console.
    window.Module = { instantiateWasm: function () { return {}; }, printErr: function () {} };
    return;
  }

  // A program that cannot start at all: what its server did wrong, when it
  // did (serverFaults.js); else the browser failed, and the console says
  // why.
  function showFailure() {
    window.plavorinServerFault().then(function (fault) {
      show(fault || 'Plavorin n\u2019a pas pu d\u00e9marrer dans ce navigateur. ' +
           'Rechargez la page ; si le probl\u00e8me reste, essayez un autre navigateur.');
    });
  }
  // Too little memory for the program's WebAssembly: WebKit on iPadOS
  // refuses a memory it cannot reserve ("RangeError: Out of memory"), and
  // the others say as much.
  function showAbort(reason) {
    var text = String(reason && reason.message ? reason.message : reason);
    if (!/out of memory|\bOOM\b/i.test(text)) {
      showFailure();
      return;
    }
    show('Plavorin n\u2019a pas pu d\u00e9marrer : l\u2019appareil ne lui a pas donn\u00e9 ' +
         'assez de m\u00e9moire. Fermez les autres applications et onglets ouverts, ' +
         'puis rechargez la page.');
  }
  window.addEventListener('error', showFailure);

  // The one file's WebAssembly, gzip-compressed and base64 in #wasm: the
  // browser's own base64 decoder where it has one, decompressed as it goes
  // and compiled as the bytes come, while the program's script, the next
  // one of the page, is still to be read (web/embeddedWasm.js takes it up).
  function compileEmbedded(base64) {
    var compressed;
    if (typeof Uint8Array.fromBase64 == 'function') {
      compressed = Uint8Array.fromBase64(base64);
    } else {
      var text = atob(base64);
      compressed = new Uint8Array(text.length);
      for (var i = 0; i < text.length; ++i)
        compressed[i] = text.charCodeAt(i);
    }
    var bytes = new Blob([compressed]).stream().pipeThrough(new DecompressionStream('gzip'));
    var response = new Response(bytes, { headers: { 'Content-Type': 'application/wasm' } });
    return typeof WebAssembly.compileStreaming == 'function'
      ? WebAssembly.compileStreaming(response)
      : response.arrayBuffer().then(function (buffer) { return WebAssembly.compile(buffer); });
  }
  var embedded = document.getElementById('wasm');
  window.Module = {
    compiledWasm: embedded ? compileEmbedded(embedded.textContent.trim()) : null,
    canvas: canvas,
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
    onAbort: showAbort,
    onExit: function (status) {
      if (status !== 0)
        showCrashReport();
    }
  };
  // The split page's program script is loaded once the page knows it has
  // WebGL; the one file's is the next script of the page.
  var program = document.getElementById('program');
  if (program) {
    var script = document.createElement('script');
    script.onerror = showFailure;
    script.src = program.dataset.src;
    document.body.appendChild(script);
  }
})();

// What a server did wrong, when the program cannot start because of it: a
// file of the program answered by a web page (a sign-in page), missing or
// refused, or the server's own Content-Security-Policy forbidding
// WebAssembly. start.js asks window.plavorinServerFault() once the start
// has failed: its promise gives the French message that says what the
// server did and what to ask its administrator, or null when the server
// did nothing wrong and the failure is the browser's. Put into the page's
// script before start.js (web/CMakeLists.txt).
(function () {
  'use strict';

  // The smallest WebAssembly module there is: its magic number and version.
  var emptyModule = new Uint8Array([0, 0x61, 0x73, 0x6d, 1, 0, 0, 0]);

  // The page's own policy allows WebAssembly ('wasm-unsafe-eval'), so a
  // refusal comes from a policy that the server adds to it. Chromium
  // reports it as blocking "wasm-eval", the others as "eval".
  var refusedByPolicy = false;
  document.addEventListener('securitypolicyviolation', function (event) {
    if (/eval/.test(event.blockedURI))
      refusedByPolicy = true;
  });

  // Whether a policy forbids this page to run any WebAssembly: the empty
  // module refused, with a policy's report or a policy named in the
  // refusal. WebKit compiles it, and refuses its instance. A browser that
  // runs no WebAssembly at all is not the server's fault.
  function webAssemblyRefusedByPolicy() {
    try {
      new WebAssembly.Instance(new WebAssembly.Module(emptyModule));
      return false;
    } catch (error) {
      return refusedByPolicy ||
             /Content.Security.Policy|CSP|unsafe-eval/i.test(String(error && error.message));
    }
  }

  var policyMessage =
    'Le serveur de ce site interdit \u00e0 ses pages d\u2019ex\u00e9cuter du WebAssembly, ' +
    'dont Plavorin est fait : sa r\u00e8gle de s\u00e9curit\u00e9 (l\u2019en-t\u00eate ' +
    'Content-Security-Policy) n\u2019autorise pas \'wasm-unsafe-eval\'. Demandez ' +
    '\u00e0 l\u2019administrateur du serveur d\u2019ajouter \'wasm-unsafe-eval\' ' +
    '\u00e0 la directive script-src de cette r\u00e8gle pour le dossier de Plavorin.';

  // What the server did with a file, the file named, and what to ask.
  var faultMessages = {
    page: function (file) {
      return 'Le serveur de ce site a r\u00e9pondu par une page web, peut-\u00eatre une page ' +
             'de connexion, au lieu du fichier ' + file + ' de Plavorin. Demandez \u00e0 ' +
             'l\u2019administrateur du serveur de laisser les fichiers du dossier de ' +
             'Plavorin accessibles \u00e0 tous, sans connexion, tels quels.';
    },
    missing: function (file, status) {
      return 'Le serveur de ce site ne trouve pas le fichier ' + file + ' de Plavorin ' +
             '(erreur ' + status + '). Demandez \u00e0 l\u2019administrateur du serveur de ' +
             'd\u00e9poser dans le dossier de Plavorin tous les fichiers du zip, sans en ' +
             'renommer ni en oublier.';
    },
    refused: function (file, status) {
      return 'Le serveur de ce site a refus\u00e9 de donner le fichier ' + file + ' de ' +
             'Plavorin (erreur ' + status + '). Demandez \u00e0 l\u2019administrateur du ' +
             'serveur de laisser les fichiers du dossier de Plavorin accessibles \u00e0 tous, ' +
             'sans connexion.';
    },
    broken: function (file, status) {
      return 'Le serveur de ce site est tomb\u00e9 en panne en donnant le fichier ' + file +
             ' de Plavorin (erreur ' + status + '). Rechargez la page plus tard ; si le ' +
             'probl\u00e8me reste, pr\u00e9venez l\u2019administrateur du serveur.';
    },
    foreign: function (file) {
      return 'Le serveur de ce site a donn\u00e9 un autre fichier que le fichier ' + file +
             ' de Plavorin. Demandez \u00e0 l\u2019administrateur du serveur de d\u00e9poser ' +
             'de nouveau dans le dossier de Plavorin les fichiers du zip, tels quels.';
    },
    unreachable: function (file) {
      return 'Le serveur de ce site n\u2019a pas donn\u00e9 le fichier ' + file + ' de ' +
             'Plavorin : la connexion s\u2019est interrompue. V\u00e9rifiez l\u2019acc\u00e8s ' +
             '\u00e0 Internet, puis rechargez la page ; si le probl\u00e8me reste, ' +
             'pr\u00e9venez l\u2019administrateur du serveur.';
    }
  };

  function faultOfStatus(status) {
    if (status === 404 || status === 410)
      return 'missing';
    return status >= 500 ? 'broken' : 'refused';
  }

  // The first bytes of an answer, without waiting for the rest of it.
  function firstBytes(response) {
    if (!response.body)
      return response.arrayBuffer().then(function (buffer) {
        return new Uint8Array(buffer, 0, Math.min(buffer.byteLength, 64));
      });
    var reader = response.body.getReader();
    return reader.read().then(function (chunk) {
      reader.cancel().catch(function () {});
      return chunk.value ? chunk.value.subarray(0, 64) : new Uint8Array(0);
    });
  }

  function isWebAssembly(bytes) {
    return bytes.length >= 4 && bytes[0] === 0 && bytes[1] === 0x61 && bytes[2] === 0x73 &&
           bytes[3] === 0x6d;
  }

  // A web page's first tag, after any byte order mark and spaces. None of
  // the program's files starts so: the script with its code, the
  // WebAssembly with its magic number, the data with the first resource,
  // a text.
  function isMarkup(bytes) {
    var text = String.fromCharCode.apply(null, bytes);
    return /^(\xef\xbb\xbf)?\s*<[!?a-z]/i.test(text);
  }

  // What the server answers now for a file of the program, asked as the
  // page asked for it (from the service worker's copy, where one controls
  // the page): null when it gives the file, else the fault and the file.
  // A server that does not answer within half a minute has not given it.
  function checkFile(name) {
    var controller = window.AbortController ? new AbortController() : null;
    var timer = controller ? setTimeout(function () { controller.abort(); }, 30000) : null;
    return fetch(name, { cache: 'no-store', signal: controller ? controller.signal : undefined })
      .then(function (response) {
        if (!response.ok)
          return { kind: faultOfStatus(response.status), file: name, status: response.status };
        // Told by its bytes, not its type: a server may give a file of
        // the program a wrong type, which the browser takes.
        return firstBytes(response).then(function (bytes) {
          if (isMarkup(bytes))
            return { kind: 'page', file: name };
          if (/\.wasm$/.test(name) && !isWebAssembly(bytes))
            return { kind: 'foreign', file: name };
          return null;
        });
      }, function () {
        return { kind: 'unreachable', file: name };
      })
      .then(function (fault) {
        clearTimeout(timer);
        return fault;
      });
  }

  // The program's files, of a page that loads them (the split page); the
  // one-file page holds its own.
  function programFiles() {
    var program = document.getElementById('program');
    if (!program || location.protocol === 'file:')
      return [];
    var script = program.dataset.src;
    return [script, script.replace(/\.js$/, '.wasm'), script.replace(/\.js$/, '.data')];
  }

  function findFault() {
    if (webAssemblyRefusedByPolicy())
      return Promise.resolve(policyMessage);
    return Promise.all(programFiles().map(checkFile)).then(function (faults) {
      var fault = faults.filter(Boolean)[0];
      return fault ? faultMessages[fault.kind](fault.file, fault.status) : null;
    }, function () {
      return null;
    });
  }

  var found = null;
  window.plavorinServerFault = function () {
    if (!found)
      found = findFault();
    return found;
  };
})();

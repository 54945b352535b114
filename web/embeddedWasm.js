// The one-file page's WebAssembly is gzip-compressed and base64 in the
// page, in the element #wasm, which the browser does not run (MakePage.cmake):
// a page a third smaller than emscripten's own single file, whose script
// held the WebAssembly uncompressed in a string. The browser decodes the
// base64 with its own decoder where it has one (Uint8Array.fromBase64),
// decompresses as it goes (DecompressionStream), and compiles as the bytes
// come (instantiateStreaming, on a response made here). Linked into the
// one-file page only, with --pre-js. A page that has no WebGL says so and
// gives its own instantiateWasm, which never answers: the program never
// starts there.
if (!Module['instantiateWasm']) {
  Module['instantiateWasm'] = function (imports, receiveInstance) {
    var base64 = document.getElementById('wasm').textContent.trim();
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
    var instantiated = typeof WebAssembly.instantiateStreaming == 'function'
      ? WebAssembly.instantiateStreaming(response, imports)
      : response.arrayBuffer().then(function (buffer) {
          return WebAssembly.instantiate(buffer, imports);
        });
    instantiated.then(function (result) {
      receiveInstance(result['instance'], result['module']);
    }).catch(abort);
    return {};
  };
}

// The one-file page's WebAssembly is gzip-compressed and base64 in the
// page, in the element #wasm, which the browser does not run
// (MakePage.cmake): a page a half smaller than emscripten's own single
// file, whose script held the WebAssembly uncompressed in a string. The
// page starts compiling it before this script is read (compiledWasm,
// web/page.html); this makes the instance. Linked into the one-file page
// only, with --pre-js. A page without WebGL gives no compiledWasm but an
// instantiateWasm of its own, which never answers: the program never
// starts there.
if (Module['compiledWasm']) {
  Module['instantiateWasm'] = function (imports, receiveInstance) {
    Module['compiledWasm'].then(function (module) {
      return WebAssembly.instantiate(module, imports).then(function (instance) {
        receiveInstance(instance, module);
      });
    }).catch(abort);
    return {};
  };
}

// The one-file page's WebAssembly is a base64 data: address inside the
// script (-sSINGLE_FILE). Emscripten decodes it with atob and a loop of its
// own, then compiles the whole; fetched as application/wasm instead, the
// browser decodes it natively and compiles it as it streams. Linked into
// the one-file page only, with --pre-js: wasmBinaryFile is the address.
Module['instantiateWasm'] = function (imports, receiveInstance) {
  function received(result) {
    receiveInstance(result['instance'], result['module']);
  }
  function fromBytes() {
    return WebAssembly.instantiate(tryParseAsDataURI(wasmBinaryFile), imports).then(received);
  }
  var streamed = typeof WebAssembly.instantiateStreaming == 'function' &&
      /^data:application\/octet-stream;base64,/.test(wasmBinaryFile)
    ? WebAssembly.instantiateStreaming(
        fetch(wasmBinaryFile.replace('application/octet-stream', 'application/wasm')), imports)
        .then(received, fromBytes)
    : fromBytes();
  streamed.catch(abort);
  return {};
};

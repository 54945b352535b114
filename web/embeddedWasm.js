// The one-file page's WebAssembly is base64 in a data: address inside the
// script (-sSINGLE_FILE). Emscripten decodes it with atob and a loop of its
// own; the browser's own decoder, where it has one (Uint8Array.fromBase64),
// takes about half the time. A fetch of the data: address, which would
// let the browser compile as it decodes, takes ten times as long in
// Chromium. Linked into the one-file page only, with --pre-js:
// wasmBinaryFile is the address.
Module['instantiateWasm'] = function (imports, receiveInstance) {
  var base64 = wasmBinaryFile.slice(wasmBinaryFile.indexOf(',') + 1);
  var bytes = typeof Uint8Array.fromBase64 == 'function'
    ? Uint8Array.fromBase64(base64)
    : tryParseAsDataURI(wasmBinaryFile);
  WebAssembly.instantiate(bytes, imports).then(function (result) {
    receiveInstance(result['instance'], result['module']);
  }).catch(abort);
  return {};
};

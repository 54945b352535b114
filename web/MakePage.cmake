# Writes a page of the program from web/page.html:
#     cmake -DTEMPLATE=page.html -DSCRIPT=<script> -DINLINE=ON|OFF [-DWASM=<wasm>]
#           -DNOTICE=<text> -DOUTPUT=<page> -P MakePage.cmake
# INLINE=ON puts the script's text into the page as its last script, and
# WASM, gzip-compressed then base64, into an element that the browser does
# not run (web/embeddedWasm.js reads it), for a page that needs no other
# file; INLINE=OFF has the page load SCRIPT, a path relative to the page.
# NOTICE, the licences of what the page holds, goes into a comment at its
# top.
file(READ ${TEMPLATE} page)
if(INLINE)
  file(READ ${SCRIPT} script)
  # A script inside the page ends at the first "</script" it holds.
  string(REPLACE "</script" "<\\/script" script "${script}")
  string(REPLACE "<!--" "<\\!--" script "${script}")
  # gzip's best level, without the file's name and time: the same
  # WebAssembly gives the same bytes.
  execute_process(
    COMMAND gzip -9 -n -c ${WASM}
    COMMAND base64 -w 0
    OUTPUT_VARIABLE wasm
    COMMAND_ERROR_IS_FATAL ANY)
  string(STRIP "${wasm}" wasm)
  set(program "<script type=\"application/octet-stream\" id=\"wasm\">${wasm}</script>")
  set(inlineProgram "<script>${script}</script>")
  set(preload "")
else()
  set(program "<script type=\"text/plain\" id=\"program\" data-src=\"${SCRIPT}\"></script>")
  set(inlineProgram "")
  # The files that the program's script fetches, asked for as the page is
  # read rather than once the script has come and run: as the script asks
  # for them (fetch and XMLHttpRequest, same origin), so that it gets them.
  get_filename_component(name ${SCRIPT} NAME_WE)
  set(preload "<link rel=\"preload\" href=\"${name}.wasm\" as=\"fetch\" type=\"application/wasm\" crossorigin>\n<link rel=\"preload\" href=\"${name}.data\" as=\"fetch\" crossorigin>")
endif()
string(REPLACE "@PLAVORIN_PRELOAD@" "${preload}" page "${page}")
string(REPLACE "@PLAVORIN_PROGRAM@" "${program}" page "${page}")
string(REPLACE "@PLAVORIN_INLINE_PROGRAM@" "${inlineProgram}" page "${page}")
file(READ ${NOTICE} notice)
# A comment ends at the first "-->" it holds.
string(REPLACE "-->" "- ->" notice "${notice}")
string(REPLACE "@PLAVORIN_NOTICE@" "<!--\n${notice}-->" page "${page}")
file(WRITE ${OUTPUT} "${page}")

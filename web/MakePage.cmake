# Writes a page of the program from web/page.html:
#     cmake -DTEMPLATE=page.html -DPAGE_SCRIPTS=<a.js,b.js> -DSCRIPT=<script>
#           -DINLINE=ON|OFF [-DWASM=<wasm>] -DNOTICE=<text> [-DSITE_HEAD=<lines>]
#           -DOUTPUT=<page> -P MakePage.cmake
# PAGE_SCRIPTS, the page's own scripts (web/page/), go in that order into
# the page's one script element.
# INLINE=ON puts the script's text into the page as its last script, and
# WASM, gzip-compressed then base64, into an element that the browser does
# not run (web/embeddedWasm.js reads it), for a page that needs no other
# file. INLINE=OFF has the page load SCRIPT, a path relative to the page,
# and makes the page of a site: the template's style and script go into
# page.css and page.js beside it, so that the site's Content-Security-Policy
# can forbid every inline script and style, and SITE_HEAD's lines (that
# policy, the manifest, the icons) join its head. NOTICE, the licences of
# what the page holds, goes into a comment at its top.
file(READ ${TEMPLATE} page)
string(REPLACE "," ";" pageScripts "${PAGE_SCRIPTS}")
set(pageScript "")
foreach(script IN LISTS pageScripts)
  file(READ ${script} text)
  string(APPEND pageScript "${text}")
endforeach()
string(REPLACE "@PLAVORIN_PAGE_SCRIPT@\n" "${pageScript}" page "${page}")

# Cuts the text between the first "<${tag}>" and the "</${tag}>" after it
# out of page, into the file name beside OUTPUT, and leaves reference there.
function(move_out_of_page tag name reference)
  string(FIND "${page}" "<${tag}>\n" start)
  string(FIND "${page}" "</${tag}>\n" end)
  if(start EQUAL -1 OR end LESS start)
    message(FATAL_ERROR "${TEMPLATE}: no <${tag}> to move into ${name}")
  endif()
  string(LENGTH "<${tag}>\n" openingLength)
  string(LENGTH "</${tag}>\n" closingLength)
  math(EXPR textStart "${start} + ${openingLength}")
  math(EXPR textLength "${end} - ${textStart}")
  math(EXPR after "${end} + ${closingLength}")
  string(SUBSTRING "${page}" ${textStart} ${textLength} text)
  string(SUBSTRING "${page}" 0 ${start} before)
  string(SUBSTRING "${page}" ${after} -1 rest)
  get_filename_component(folder ${OUTPUT} DIRECTORY)
  file(WRITE ${folder}/${name} "${text}")
  set(page "${before}${reference}\n${rest}" PARENT_SCOPE)
endfunction()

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
  set(siteHead "")
else()
  set(program "<script type=\"text/plain\" id=\"program\" data-src=\"${SCRIPT}\"></script>")
  set(inlineProgram "")
  # The files that the program's script fetches, asked for as the page is
  # read rather than once the script has come and run: as the script asks
  # for them (fetch and XMLHttpRequest, same origin), so that it gets them.
  get_filename_component(name ${SCRIPT} NAME_WE)
  set(preload "<link rel=\"preload\" href=\"${name}.wasm\" as=\"fetch\" type=\"application/wasm\" crossorigin>\n<link rel=\"preload\" href=\"${name}.data\" as=\"fetch\" crossorigin>")
  move_out_of_page(style page.css "<link rel=\"stylesheet\" href=\"page.css\">")
  move_out_of_page(script page.js "<script src=\"page.js\"></script>")
  file(READ ${SITE_HEAD} siteHead)
  string(STRIP "${siteHead}" siteHead)
  string(APPEND siteHead "\n")
endif()
string(REPLACE "@PLAVORIN_PRELOAD@" "${preload}" page "${page}")
string(REPLACE "@PLAVORIN_PROGRAM@" "${program}" page "${page}")
string(REPLACE "@PLAVORIN_SITE_HEAD@\n" "${siteHead}" page "${page}")
string(REPLACE "@PLAVORIN_INLINE_PROGRAM@" "${inlineProgram}" page "${page}")
file(READ ${NOTICE} notice)
# A comment ends at the first "-->" it holds.
string(REPLACE "-->" "- ->" notice "${notice}")
string(REPLACE "@PLAVORIN_NOTICE@" "<!--\n${notice}-->" page "${page}")
file(WRITE ${OUTPUT} "${page}")

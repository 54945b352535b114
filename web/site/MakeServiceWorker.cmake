# Writes the site's service worker from service-worker.js.in, with the
# SHA-256 of each of the site's files and the version they make together:
#     cmake -DTEMPLATE=service-worker.js.in -DFOLDER=<site> -DFILES=<a,b,...>
#           -P MakeServiceWorker.cmake
# FILES, comma-separated, are the site's files in FOLDER but the worker,
# which goes there as service-worker.js. Any change to any of them changes
# the worker's bytes, which is what makes a browser fetch the new version.
string(REPLACE "," ";" names "${FILES}")
set(entries "")
set(listing "")
foreach(name IN LISTS names)
  file(SHA256 ${FOLDER}/${name} hash)
  list(APPEND entries "  '${name}': '${hash}'")
  string(APPEND listing "${hash}  ${name}\n")
endforeach()
list(JOIN entries ",\n" entries)
set(PLAVORIN_SITE_FILES "{\n${entries}\n}")
string(SHA256 hash "${listing}")
string(SUBSTRING "${hash}" 0 16 PLAVORIN_SITE_VERSION)
configure_file(${TEMPLATE} ${FOLDER}/service-worker.js @ONLY)

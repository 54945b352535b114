# emscripten 3.1.6's file packager (Debian 12's) names each build of
# plavorin.data with a fresh random UUID, under which a page may cache the
# data (this one does not: no --use-preload-cache). The data's own hash
# instead, so that the same source gives the same zip; 3.1.69 (Debian 13's)
# names the package only for the cache, and leaves nothing to replace:
#     cmake -DSCRIPT=plavorin.js -DDATA=plavorin.data -P SteadyPackageId.cmake
file(SHA256 ${DATA} hash)
file(READ ${SCRIPT} script)
string(REGEX REPLACE "\"package_uuid\":\"[^\"]*\"" "\"package_uuid\":\"${hash}\"" script "${script}")
file(WRITE ${SCRIPT} "${script}")

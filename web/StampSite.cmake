# Writes SITE/zembrit-page.js from its template with the sizes of the game's files, then
# SITE/sw.js with the list of the site's files and a build id, the digest of them all. Run after
# every build of the site (cmake -DSITE=… -DTEMPLATES=… -P).
file(SIZE ${SITE}/zembrit.wasm ZEMBRIT_WASM_SIZE)
file(SIZE ${SITE}/zembrit.data ZEMBRIT_DATA_SIZE)
configure_file(${TEMPLATES}/zembrit-page.js.in ${SITE}/zembrit-page.js @ONLY)

file(GLOB files RELATIVE ${SITE} ${SITE}/*)
list(REMOVE_ITEM files sw.js)
list(SORT files)
set(digests "")
set(entries "")
foreach(file ${files})
    file(SHA256 ${SITE}/${file} digest)
    string(APPEND digests "${file} ${digest}\n")
    string(APPEND entries "    \"./${file}\",\n")
endforeach()
string(SHA256 build "${digests}")
string(SUBSTRING ${build} 0 16 ZEMBRIT_BUILD_ID)
set(ZEMBRIT_SITE_FILES "    \"./\",\n${entries}")
configure_file(${TEMPLATES}/sw.js.in ${SITE}/sw.js @ONLY)

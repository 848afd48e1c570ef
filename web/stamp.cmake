# Writes the service worker with the build's version: a digest of every file it
# keeps, so that any change to one of them is a new version.
#   cmake -DSITE=build-web/site -DTEMPLATE=web/sw.js -P stamp.cmake
set(digests "")
foreach(file index.html page.js page.css velumark.js velumark.wasm velumark.svg)
  file(SHA256 ${SITE}/${file} digest)
  string(APPEND digests ${digest})
endforeach()
string(SHA256 version "${digests}")
string(SUBSTRING ${version} 0 16 WEB_VERSION)
configure_file(${TEMPLATE} ${SITE}/sw.js @ONLY)

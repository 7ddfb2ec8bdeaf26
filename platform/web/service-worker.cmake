# Writes the site's service worker, DIR/service-worker.js, from TEMPLATE:
# the list of the site's files (FILES, the names in DIR, separated by
# commas) and the site's version, a hash of those files and of the
# template, so that every change to the site gives the worker a new cache.
# Run by the build after the course module links (cmake -P); the file is
# rewritten only when it changes.
string(REPLACE "," ";" files "${FILES}")
set(digests "")
set(names "")
foreach(file ${files})
  if(NOT EXISTS "${DIR}/${file}")
    message(FATAL_ERROR "the site's file ${DIR}/${file} is missing")
  endif()
  file(SHA256 "${DIR}/${file}" digest)
  string(APPEND digests "${file} ${digest}\n")
  list(APPEND names "\"${file}\"")
endforeach()
file(SHA256 "${TEMPLATE}" digest)
string(APPEND digests "service-worker ${digest}\n")
string(SHA256 version "${digests}")
string(SUBSTRING "${version}" 0 16 VLAB_SITE_VERSION)
list(JOIN names ", " VLAB_SITE_FILES)
configure_file("${TEMPLATE}" "${DIR}/service-worker.js" @ONLY)

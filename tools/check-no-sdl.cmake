# Fails when PROGRAM names SDL, or the font lookup that comes with its text drawing, among the
# libraries it loads at start, or libcurl or libcrypto, which are opened on the first download and
# the first digest or cipher (cmake -DPROGRAM=... -P check-no-sdl.cmake).
execute_process(COMMAND readelf -d ${PROGRAM} OUTPUT_VARIABLE dynamic RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "readelf could not read ${PROGRAM}")
endif()
string(REGEX MATCHALL "\\[lib(SDL|fontconfig)[^]]*\\]" found "${dynamic}")
if(found)
  message(FATAL_ERROR "${PROGRAM} loads ${found} at start: only deepfold-cli-render should")
endif()
string(REGEX MATCHALL "\\[lib(curl|crypto)[^]]*\\]" found "${dynamic}")
if(found)
  message(FATAL_ERROR "${PROGRAM} loads ${found} at start: it should open it on first use")
endif()
message("${PROGRAM} loads no SDL library, libcurl nor libcrypto at start")

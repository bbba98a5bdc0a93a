# Plays one script through the real executable offscreen (or, with -DWINDOWED=ON, in a window of
# SDL's dummy video driver), on a fresh store, and checks its exit status and everything it
# printed.
#   cmake -DPROGRAM=zembrit -DSCRIPT=x.script -DEXPECTED=x.expected -DSTATUS=0 -DSTORE=dir
#         [-DWINDOWED=ON] -P RunScript.cmake
# EXPECTED holds the standard output, then a line "--- stderr", then the standard error.
file(REMOVE_RECURSE ${STORE})
file(MAKE_DIRECTORY ${STORE})
set(backend --headless)
if(WINDOWED)
    set(backend --windowed)
    set(ENV{SDL_VIDEODRIVER} dummy)
    set(ENV{SDL_AUDIODRIVER} dummy)
endif()
execute_process(
    COMMAND ${PROGRAM} ${backend} --script ${SCRIPT} --prefs ${STORE}/prefs.sqlite
            --today 2026-12-23 --seed 7 --size 720x1280
    RESULT_VARIABLE status
    OUTPUT_VARIABLE out
    ERROR_VARIABLE err)
file(READ ${EXPECTED} expected)
set(printed "${out}--- stderr\n${err}")
if(NOT status STREQUAL STATUS)
    message(FATAL_ERROR "exit status ${status}, expected ${STATUS}\n${printed}")
endif()
if(NOT printed STREQUAL expected)
    message(FATAL_ERROR "printed:\n${printed}\nexpected:\n${expected}")
endif()

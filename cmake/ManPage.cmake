# cmake -DPROGRAM=... -DVERSION=... -DOUTPUT=... -P ManPage.cmake: the man page, from the program's own --help, so
# the page lists exactly the options the program takes.
execute_process(COMMAND ${PROGRAM} --help OUTPUT_VARIABLE help RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "${PROGRAM} --help failed")
endif()
string(REPLACE "\\" "\\e" help "${help}")
string(REPLACE "-" "\\-" help "${help}")
string(REGEX REPLACE "\n$" "" help "${help}")
# Semicolons would split CMake's list of lines; they come back as the page is written.
string(REPLACE ";" "<semicolon>" help "${help}")
string(REPLACE "\n" ";" lines "${help}")

set(options "")
set(summary "")
foreach(line IN LISTS lines)
    if(line MATCHES "^  (\\\\-[^ ].*[^ ])  +([^ ].*)$")
        # "  --size WxH      text": the option, then its text.
        string(APPEND options ".TP\n.B ${CMAKE_MATCH_1}\n${CMAKE_MATCH_2}\n")
    elseif(line MATCHES "^  (\\\\-[^ ].*[^ ]) Excludes: (.*[^ ]) *$")
        # An option whose text follows on the next line, and which the other one excludes.
        string(APPEND options ".TP\n.B ${CMAKE_MATCH_1}\n(not together with ${CMAKE_MATCH_2}) ")
    elseif(line MATCHES "^      +([^ ].*)$")
        string(APPEND options "${CMAKE_MATCH_1}\n")
    elseif(summary STREQUAL "" AND NOT line STREQUAL "")
        set(summary "${line}")
    endif()
endforeach()
string(REPLACE "<semicolon>" ";" options "${options}")
string(REPLACE "<semicolon>" ";" summary "${summary}")
string(TIMESTAMP date "%Y-%m-%d" UTC)
file(WRITE ${OUTPUT} ".TH HAULHERO 6 \"${date}\" \"Haul Hero ${VERSION}\" \"Games\"
.SH NAME
haulhero \\- ${summary}
.SH SYNOPSIS
.B haulhero
[\\fIOPTIONS\\fR]
.SH DESCRIPTION
Haul Hero is a casual single-player 3D strength game. Steer the character with the mouse, touch, WASD, the arrow
keys or a gamepad; drag weights on cables to the finish zone to earn Power, train to turn Power into Strength, unlock
partners, upgrade the battery and advance level after level. Progress is saved at every change.
.PP
Without a display and without \\fB\\-\\-headless\\fR or \\fB\\-\\-screenshot\\fR the program says so and exits with 2.
.SH OPTIONS
${options}.SH FILES
.TP
.I $XDG_DATA_HOME/haulhero/
the save file (save.db), preferences (prefs.db), settings and the log (haulhero.log); ~/.local/share/haulhero when
XDG_DATA_HOME is not set
.TP
.I <prefix>/share/haulhero/
the game's assets, found relative to the program, so a moved installation still runs
.SH EXIT STATUS
0 done; 1 the report or screenshot could not be written; 2 a bad command line, an unusable data directory or no
display; 3 bad game data; 128 + the signal after SIGINT or SIGTERM.
")

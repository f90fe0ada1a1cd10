# Writes OUT, a changelog in Debian's format for PACKAGE, from CHANGES:
# each section "## VERSION (YYYY-MM-DD)" becomes an entry of that version
# and date, signed by MAINTAINER; its paragraphs and list items become the
# entry's items.
# Usage: cmake -DCHANGES=CHANGES.md -DOUT=changelog -DPACKAGE=name
#              -DMAINTAINER="Name <address>" -P debian_changelog.cmake
file(STRINGS ${CHANGES} lines)
set(text "")
set(version "")
set(item "")

# Ends the entry of `version` begun in `text`, if any.
macro(end_entry)
  if(NOT version STREQUAL "")
    execute_process(COMMAND date -u -R -d "${date} 00:00:00" OUTPUT_VARIABLE when
                    OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "${CHANGES}: ${date} is not a date")
    endif()
    string(APPEND text "\n -- ${MAINTAINER}  ${when}\n")
  endif()
endmacro()

foreach(line IN LISTS lines)
  if(line MATCHES "^## ([0-9][0-9.]*) \\(([0-9]+-[0-9]+-[0-9]+)\\)$")
    end_entry()
    if(NOT text STREQUAL "")
      string(APPEND text "\n")
    endif()
    set(version ${CMAKE_MATCH_1})
    set(date ${CMAKE_MATCH_2})
    string(APPEND text "${PACKAGE} (${version}) unstable; urgency=medium\n\n")
    set(item "")
  elseif(line MATCHES "^## ")
    message(FATAL_ERROR "${CHANGES}: a section must be \"## VERSION (YYYY-MM-DD)\": ${line}")
  elseif(version STREQUAL "")
    # The title and the words before the first version.
  elseif(line STREQUAL "")
    set(item "")
  elseif(line MATCHES "^- (.*)$")
    string(APPEND text "  * ${CMAKE_MATCH_1}\n")
    set(item in)
  elseif(item STREQUAL "")
    # The first line of a paragraph starts an item of its own.
    string(APPEND text "  * ${line}\n")
    set(item in)
  else()
    string(REGEX REPLACE "^ +" "" line "${line}")
    string(APPEND text "    ${line}\n")
  endif()
endforeach()
end_entry()
if(version STREQUAL "")
  message(FATAL_ERROR "${CHANGES} has no section \"## VERSION (YYYY-MM-DD)\"")
endif()
file(WRITE ${OUT} "${text}")

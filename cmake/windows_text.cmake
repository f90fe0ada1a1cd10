# Writes TEXT from PAGE with CR LF line ends: a manual page rendered by
# GROFF as plain text, or, without GROFF, the file as it is.
if(DEFINED GROFF)
  execute_process(
    COMMAND ${GROFF} -man -Tascii -P-cbou ${PAGE}
    OUTPUT_VARIABLE text
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "groff could not render ${PAGE}")
  endif()
else()
  file(READ ${PAGE} text)
endif()
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE ${TEXT} "${text}")

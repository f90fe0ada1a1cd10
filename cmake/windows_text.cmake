# Writes TEXT from PAGE with CR LF line ends, in UTF-8: a manual page
# rendered by GROFF as plain text, or, without GROFF, the file as it is.
if(DEFINED GROFF)
  # Latin-1 keeps the umlauts that ASCII would drop, and plain hyphens where
  # UTF-8 output would have typographic ones that no option can be typed
  # from; the text is then turned into UTF-8, as the README is.
  find_program(ICONV iconv REQUIRED)
  execute_process(
    COMMAND ${GROFF} -man -Tlatin1 -P-cbou ${PAGE}
    COMMAND ${ICONV} -f LATIN1 -t UTF-8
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

# Writes the script of a template (the CDATA of its <script> element) to a
# file of its own, so that the portable build, which has no XML reader,
# carries the same text. Run with -DINPUT=<template> -DOUTPUT=<file>.
file(READ "${INPUT}" xml)
string(REGEX MATCH "<script><!\\[CDATA\\[(.*)\\]\\]></script>" found "${xml}")
if(NOT found)
  message(FATAL_ERROR "${INPUT}: no <script><![CDATA[...]]></script> element")
endif()
file(WRITE "${OUTPUT}.tmp" "${CMAKE_MATCH_1}")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")

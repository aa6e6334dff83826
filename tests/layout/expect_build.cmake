# Builds one target of the build and checks how that ended: with EXPECT=fails, that the build
# failed on the include named by INCLUDE, which no include root of that code holds; with
# EXPECT=builds, that it built.
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target ${TARGET}
  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(EXPECT STREQUAL "builds")
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "${TARGET} did not build:\n${out}")
  endif()
  return()
endif()
if(code EQUAL 0)
  message(FATAL_ERROR "${TARGET} built, though it includes ${INCLUDE} from a lower folder")
endif()
# As g++ and clang++ say that an include names no file.
string(FIND "${out}" "${INCLUDE}: No such file or directory" at_gcc)
string(FIND "${out}" "'${INCLUDE}' file not found" at_clang)
if(at_gcc EQUAL -1 AND at_clang EQUAL -1)
  message(FATAL_ERROR "${TARGET} failed, but not on ${INCLUDE}:\n${out}")
endif()
message(STATUS "${TARGET} failed on ${INCLUDE}, as it must")

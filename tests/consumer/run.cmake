# Installs the build tree under WORK/prefix, checks the headers it put there,
# builds the consumer project against it with find_package and a C program
# with pkg-config, and runs both on sim. Arguments: BUILD, SOURCE, WORK, C and
# CXX (the compilers), FLAGS and C_FLAGS (extra compile and link flags for C++
# and for C: the sanitizers of a sanitized build).
function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${ARGN}\nended with ${status}:\n${out}")
  endif()
endfunction()

file(REMOVE_RECURSE ${WORK})
run(${CMAKE_COMMAND} --install ${BUILD} --prefix ${WORK}/prefix)

# Only what users include is installed: no header of the library's inside.
file(GLOB installed RELATIVE ${WORK}/prefix/include ${WORK}/prefix/include/*
  ${WORK}/prefix/include/tarn/*)
list(SORT installed)
set(expected tarn tarn/directdraw.h tarn/platform.h tarn/sim.h tarn/tarn.h tarn/win32.h)
if(NOT installed STREQUAL expected)
  message(FATAL_ERROR "installed headers: ${installed}\nexpected: ${expected}")
endif()
run(${CMAKE_COMMAND} -S ${SOURCE} -B ${WORK}/build -DCMAKE_PREFIX_PATH=${WORK}/prefix
  -DCMAKE_C_COMPILER=${C} -DCMAKE_CXX_COMPILER=${CXX}
  "-DCMAKE_CXX_FLAGS=${FLAGS}" "-DCMAKE_EXE_LINKER_FLAGS=${FLAGS}")
run(${CMAKE_COMMAND} --build ${WORK}/build)
run(${WORK}/build/consumer_on_sim)

file(GLOB pc_dir LIST_DIRECTORIES true ${WORK}/prefix/lib*/pkgconfig ${WORK}/prefix/lib/*/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "${pc_dir}")
execute_process(COMMAND pkg-config --cflags --libs tarn-sim OUTPUT_VARIABLE pc RESULT_VARIABLE status
  OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "pkg-config knows no tarn-sim in ${pc_dir}")
endif()
separate_arguments(pc)
separate_arguments(flags UNIX_COMMAND "${C_FLAGS}")
run(${C} ${flags} ${SOURCE}/consumer.c ${pc} -o ${WORK}/consumer_c)
run(${WORK}/consumer_c)

# Runs one short career twice with the same seed and compares the CSV files byte for byte.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
foreach(run a b)
  execute_process(
    COMMAND ${SIM} --skills mid --upgrades yes --revives no --seed 7 --last-floor 3 --hours 1 --jobs 1
      --quiet --out ${OUT}/${run}.csv
    RESULT_VARIABLE code ERROR_VARIABLE messages)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "quillmoor-sim run ${run} failed (${code}): ${messages}")
  endif()
endforeach()
file(STRINGS ${OUT}/a.csv lines)
list(LENGTH lines count)
# A header and at least the three floors of the career.
if(count LESS 4)
  message(FATAL_ERROR "the career wrote ${count} lines, expected a header and at least 3 attempts")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT}/a.csv ${OUT}/b.csv RESULT_VARIABLE differ)
if(NOT differ EQUAL 0)
  message(FATAL_ERROR "the same career gave two different CSV files: ${OUT}/a.csv ${OUT}/b.csv")
endif()

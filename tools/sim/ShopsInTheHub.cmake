# One short career that buys upgrades: every purchase is tapped through the hub and the upgrade
# scene, so the gold spent, the loadouts and the wait for stamina must be exactly these. A trip to
# the hub costs the 5 stamina of the next start; without them the career climbs on.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
execute_process(
  COMMAND ${SIM} --skills mid --upgrades yes --revives no --seed 1 --last-floor 13 --hours 1 --jobs 1
    --quiet --out ${OUT}/career.csv
  RESULT_VARIABLE code ERROR_VARIABLE messages)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "quillmoor-sim failed (${code}): ${messages}")
endif()
file(STRINGS ${OUT}/career.csv lines)
list(LENGTH lines count)
# Attempts left through the pause overlay to shop are no rows: 13 floors, 13 rows.
if(NOT count EQUAL 14)
  message(FATAL_ERROR "the career wrote ${count} lines, expected a header and 13 attempts")
endif()
# attempt, floor, result | spent, next price | loadout (character, level, weapon, level, shield, level) | stamina wait
set(expected
  "1,1,won|3870,790|0,1,0,1,0,1|0.000"      # the floor-2 pack's gold, spent in the hub it left floor 2 for
  "2,2,won|0,790|1,3,1,1,0,7|0.000"
  "3,3,won|790,850|1,3,1,1,0,7|0.000"       # floor 4's battle left for the hub after the win
  "4,4,won|0,850|1,3,1,1,0,8|0.000"
  "11,11,won|2400,1400|1,5,5,1,0,9|0.000"   # the sixth trip to the hub spends the last stamina
  "13,13,won|0,1400|1,6,5,1,0,10|0.000")    # short of stamina it climbs on instead of waiting
foreach(entry ${expected})
  string(REPLACE "|" ";" parts "${entry}")
  list(GET parts 0 head)
  list(GET parts 1 money)
  list(GET parts 2 loadout)
  list(GET parts 3 wait)
  set(found "")
  foreach(line ${lines})
    string(REPLACE "," ";" fields "${line}")
    list(SUBLIST fields 5 3 key)
    list(JOIN key "," key)
    if(key STREQUAL head)
      list(SUBLIST fields 15 2 got_money)
      list(SUBLIST fields 17 6 got_loadout)
      list(GET fields 27 got_wait)
      list(JOIN got_money "," got_money)
      list(JOIN got_loadout "," got_loadout)
      set(found "${got_money}|${got_loadout}|${got_wait}")
    endif()
  endforeach()
  if(NOT found STREQUAL "${money}|${loadout}|${wait}")
    message(FATAL_ERROR "attempt ${head}: expected ${money}|${loadout}|${wait}, got '${found}' (${OUT}/career.csv)")
  endif()
endforeach()

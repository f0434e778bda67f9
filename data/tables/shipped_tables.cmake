# Run by the build (cmake -P) with MAKETABLES, DIST and LIST set: makes the
# shipped empty tables in DIST with the table tool, which also writes their
# list LIST, when the list is missing or older than the tool, or when a file
# that the list names is missing from DIST. Otherwise nothing is rewritten.
set(make_tables FALSE)
if(NOT EXISTS "${LIST}" OR "${MAKETABLES}" IS_NEWER_THAN "${LIST}")
  set(make_tables TRUE)
else()
  file(STRINGS "${LIST}" table_files)
  if(NOT table_files)
    set(make_tables TRUE)
  endif()
  foreach(name IN LISTS table_files)
    if(NOT EXISTS "${DIST}/${name}")
      set(make_tables TRUE)
    endif()
  endforeach()
endif()

if(make_tables)
  message(STATUS "Making the shipped tables")
  execute_process(
    COMMAND "${MAKETABLES}" --out "${DIST}" --replace --list "${LIST}"
    RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "maketables failed (${result})")
  endif()
endif()

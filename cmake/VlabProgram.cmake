# vlab_add_program(NAME LESSON target ENTRY function HEADER path [TOPICS function])
#
# Adds a program of the course: its window program in the course directory
# (a generated main that opens the window and runs ENTRY), and its entry in
# the in-process registry that vlab-run, the tests and the main menu's
# installed check use. NAME is the program's file name (VLABA001), LESSON the
# library that defines ENTRY (a function void(Screen&) in namespace vlab),
# HEADER the header that declares it, from the top of the source tree.
# TOPICS, for a lesson that takes its topic from the hand-over file, names a
# function int() in namespace vlab, declared in HEADER, that gives how many
# topics it has (topic lines 0 to that number - 1).
function(vlab_add_program name)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "LESSON;ENTRY;HEADER;TOPICS" "")
  if(NOT ARG_LESSON OR NOT ARG_ENTRY OR NOT ARG_HEADER)
    message(FATAL_ERROR "vlab_add_program(${name}) needs LESSON, ENTRY and HEADER")
  endif()
  set_property(GLOBAL APPEND PROPERTY VLAB_PROGRAM_NAMES ${name})
  set_property(GLOBAL APPEND PROPERTY VLAB_PROGRAM_LESSONS ${ARG_LESSON})
  set_property(GLOBAL APPEND PROPERTY VLAB_PROGRAM_ENTRIES ${ARG_ENTRY})
  set_property(GLOBAL APPEND PROPERTY VLAB_PROGRAM_HEADERS ${ARG_HEADER})
  if(NOT ARG_TOPICS)
    set(ARG_TOPICS nullptr)
  endif()
  set_property(GLOBAL APPEND PROPERTY VLAB_PROGRAM_TOPICS ${ARG_TOPICS})
endfunction()

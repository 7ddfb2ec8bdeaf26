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

# vlab_add_topic(PROGRAM NAME [LINE n] [ENTER "KEYS"] LEAVE "KEYS" TITLE "TEXT")
#
# One topic of the course map, written beside its program's
# vlab_add_program, in the course's order. The map is what vlab-run
# --list-topics prints and what the soak runs, the site test, the
# benchmarks, the fuzz corpus and the course-map tests go through, so a new
# topic is one call here.
#
# NAME: a short name of the topic, unique in its program (lower case, digits
# and underscores: it names benchmarks and files). LINE: the hand-over
# file's first line that opens it, for a program registered with TOPICS
# (which must then have topics with the lines 0 to its count - 1), and for
# no other. ENTER: the keys (vlab-run tokens) that open it once the program
# has started: for a lesson with a topic menu of its own, the way through
# that menu from any highlighted row; none when it opens at the start.
# LEAVE: the keys that leave it, every one of them. TITLE: its name as the
# menu that leads to it shows it.
function(vlab_add_topic program name)
  cmake_parse_arguments(PARSE_ARGV 2 ARG "" "LINE;ENTER;LEAVE;TITLE" "")
  get_property(programs GLOBAL PROPERTY VLAB_PROGRAM_NAMES)
  list(FIND programs ${program} index)
  if(index LESS 0)
    message(FATAL_ERROR "vlab_add_topic(${program} ${name}): no vlab_add_program(${program}) before it")
  endif()
  if(NOT name MATCHES "^[a-z][a-z0-9_]*$")
    message(FATAL_ERROR "vlab_add_topic(${program} ${name}): the name is lower case letters, digits and underscores")
  endif()
  if(ARG_LEAVE STREQUAL "" OR ARG_TITLE STREQUAL "")
    message(FATAL_ERROR "vlab_add_topic(${program} ${name}) needs LEAVE and TITLE")
  endif()
  get_property(topic_counts GLOBAL PROPERTY VLAB_PROGRAM_TOPICS)
  list(GET topic_counts ${index} topic_count)
  if(topic_count STREQUAL "nullptr")
    if(DEFINED ARG_LINE)
      message(FATAL_ERROR "vlab_add_topic(${program} ${name}): ${program} reads no topic line (no TOPICS), so no LINE")
    endif()
    set(line -1)
  else()
    if(NOT ARG_LINE MATCHES "^[0-9]+$")
      message(FATAL_ERROR "vlab_add_topic(${program} ${name}) needs LINE, the topic line that opens it")
    endif()
    set(line ${ARG_LINE})
  endif()
  get_property(keys GLOBAL PROPERTY VLAB_TOPIC_KEYS)
  if("${program}/${name}" IN_LIST keys)
    message(FATAL_ERROR "vlab_add_topic(${program} ${name}): ${program} has a topic ${name} already")
  endif()
  if(line GREATER_EQUAL 0 AND "${program}:${line}" IN_LIST keys)
    message(FATAL_ERROR "vlab_add_topic(${program} ${name}): ${program} has a topic with LINE ${line} already")
  endif()
  # The fields become C++ string literals; vlab-run --list-topics --with-keys
  # prints them tab-separated, one topic a line.
  set(row "")
  foreach(text IN ITEMS "${ARG_TITLE}" "${ARG_ENTER}" "${ARG_LEAVE}")
    if(text MATCHES "[\t\r\n;]")
      message(FATAL_ERROR "vlab_add_topic(${program} ${name}): no tab, line break or semicolon in its texts")
    endif()
    string(REPLACE "\\" "\\\\" text "${text}")
    string(REPLACE "\"" "\\\"" text "${text}")
    string(APPEND row ", \"${text}\"")
  endforeach()
  set_property(GLOBAL APPEND PROPERTY VLAB_TOPIC_KEYS "${program}/${name}" "${program}:${line}")
  set_property(GLOBAL APPEND PROPERTY VLAB_TOPIC_ROWS "{\"${program}\", \"${name}\", ${line}${row}}")
endfunction()

# vlab_program_table(INCLUDES_VAR ROWS_VAR [LESSON target]): the #include
# lines and the ProgramInfo rows ({"NAME", entry, topic count}) of every
# program vlab_add_program registered, or of those whose LESSON is `target`.
function(vlab_program_table includes_var rows_var)
  cmake_parse_arguments(PARSE_ARGV 2 ARG "" "LESSON" "")
  get_property(names GLOBAL PROPERTY VLAB_PROGRAM_NAMES)
  get_property(lessons GLOBAL PROPERTY VLAB_PROGRAM_LESSONS)
  get_property(entries GLOBAL PROPERTY VLAB_PROGRAM_ENTRIES)
  get_property(headers GLOBAL PROPERTY VLAB_PROGRAM_HEADERS)
  get_property(topics GLOBAL PROPERTY VLAB_PROGRAM_TOPICS)
  set(includes "")
  set(rows "")
  list(LENGTH names count)
  math(EXPR last "${count} - 1")
  foreach(i RANGE ${last})
    list(GET lessons ${i} lesson)
    if(ARG_LESSON AND NOT lesson STREQUAL ARG_LESSON)
      continue()
    endif()
    list(GET names ${i} program)
    list(GET entries ${i} entry)
    list(GET headers ${i} header)
    list(GET topics ${i} topic_count)
    string(APPEND includes "#include \"${header}\"\n")
    string(APPEND rows "    {\"${program}\", ${entry}, ${topic_count}},\n")
  endforeach()
  set(${includes_var} "${includes}" PARENT_SCOPE)
  set(${rows_var} "${rows}" PARENT_SCOPE)
endfunction()

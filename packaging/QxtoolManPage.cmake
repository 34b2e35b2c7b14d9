# Writes qxtool's manual page from its own help texts: the main help through help2man,
# each command's help as a section of its own.
# cmake -DQXTOOL=<program> -DHELP2MAN=<program> -DVERSION=<x.y.z> -DWORK=<dir> -DOUTPUT=<qxtool.1> -P QxtoolManPage.cmake
# writes OUTPUT and OUTPUT.gz.
set(commands build dump csv tone simulate catalogue)
set(include "[COMMANDS]\n")
foreach(command IN LISTS commands)
  execute_process(COMMAND ${QXTOOL} ${command} --help OUTPUT_VARIABLE help RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "qxtool ${command} --help failed")
  endif()
  # roff: a backslash is \e, a line may not begin with a control character.
  string(REPLACE "\\" "\\e" help "${help}")
  string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" help "${help}")
  string(APPEND include ".SS ${command}\n.nf\n${help}.fi\n")
endforeach()
file(WRITE ${WORK}/qxtool.h2m "${include}")
execute_process(
  COMMAND ${HELP2MAN} --no-info --no-discard-stderr --section=1 --source=Quorix
          "--name=authoring and batch tool of the Quorix attention trainer"
          --version-string=${VERSION} --include=${WORK}/qxtool.h2m --output=${OUTPUT} ${QXTOOL}
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "help2man failed")
endif()
# Debian keeps manual pages compressed; -n leaves out the time, so the bytes repeat.
execute_process(COMMAND gzip -9 -n -c ${OUTPUT} OUTPUT_FILE ${OUTPUT}.gz RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "gzip failed")
endif()

# Writes the reply handlers that GameCenter.h declares, one quoted name a line, for the hub replies
# target to check its request table against: cmake -DHEADER=<GameCenter.h> -DOUTPUT=<file> -P this.
file(STRINGS ${HEADER} declarations REGEX "void On[A-Za-z0-9]+Reply\\(HTTPRequest\\* request\\);")
set(names "")
foreach(declaration IN LISTS declarations)
  string(REGEX REPLACE ".*void (On[A-Za-z0-9]+Reply)\\(.*" "\"\\1\",\n" name "${declaration}")
  string(APPEND names "${name}")
endforeach()
file(CONFIGURE OUTPUT ${OUTPUT} CONTENT "${names}" @ONLY)

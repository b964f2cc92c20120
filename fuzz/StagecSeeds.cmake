# cmake -DSTAGES=content/stages -DOUT=folder -P StagecSeeds.cmake: seeds for the stagec fuzz target, in
# its input form ("@@ NAME" lines, each followed by that file's text): the whole stage list with every
# map, and each map alone as stage 1.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
file(READ ${STAGES}/stages.txt stages)
set(all "@@ stages.txt\n${stages}")
file(GLOB maps ${STAGES}/maps/*.map)
foreach(map IN LISTS maps)
  get_filename_component(name ${map} NAME_WE)
  file(READ ${map} text)
  string(APPEND all "@@ ${name}.map\n${text}")
  file(WRITE ${OUT}/${name} "@@ stages.txt\n1 0 0 ${name}@1\n@@ ${name}.map\n${text}")
endforeach()
file(WRITE ${OUT}/all "${all}")

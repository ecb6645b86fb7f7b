# One libFuzzer program per target: fuzz_content_file, fuzz_items_file, fuzz_input_script, fuzz_model_file.
foreach(target content_file items_file input_script model_file)
  add_executable(fuzz_${target} tests/fuzz/${target}_target.cpp tests/fuzz/fuzz_support.cpp)
  target_compile_definitions(fuzz_${target} PRIVATE WISP_FUZZ_ENTRY)
  target_include_directories(fuzz_${target} PRIVATE tests)
  target_compile_options(fuzz_${target} PRIVATE ${WISP_WARNINGS})
  target_link_options(fuzz_${target} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(fuzz_${target} PRIVATE wisp_app)
endforeach()

// Stands in for the game in the Play tests: records its arguments, its working folder and how
// many arguments it was given in "standin-ran.txt" in the working folder, then exits.
#include <cstdio>
#include <filesystem>

int main(int argc, char** argv) {
  std::FILE* out = std::fopen("standin-ran.txt", "wb");
  if (out == nullptr) return 1;
  for (int i = 1; i < argc; ++i) std::fprintf(out, i == 1 ? "%s" : " %s", argv[i]);
  std::fprintf(out, "\n%s\n%d\n", std::filesystem::current_path().string().c_str(), argc - 1);
  return std::fclose(out) == 0 ? 0 : 1;
}

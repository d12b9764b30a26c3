// Reads the resources and imports back from the built LudoQuenzy.exe.
#include <windows.h>

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "program_files.h"

namespace ludo::host {
namespace {

#pragma pack(push, 2)
// With two-byte packing an entry takes 14 bytes, as stored in the resource. Default alignment
// would pad it to 16, and entries after the first would be read from the wrong place.
struct IconGroupEntry {
  BYTE width;
  BYTE height;
  BYTE colours;
  BYTE reserved;
  WORD planes;
  WORD bitCount;
  DWORD bytes;
  WORD id;
};
#pragma pack(pop)

// Opens the built program anew for each test as a data file, so its resources can be read without
// running any of its code.
class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    _program = LoadLibraryExW(test_support::HostProgramPath().c_str(), nullptr,
                              LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    ASSERT_NE(_program, nullptr);
  }
  void TearDown() override { FreeLibrary(_program); }

  // Returns a copy of the resource's bytes, or an empty string when there is no such resource, so
  // callers notice an absent one by its size or content.
  std::string Resource(LPCWSTR name, LPCWSTR type) const {
    HRSRC found = FindResourceW(_program, name, type);
    if (found == nullptr) return {};
    const auto* data = static_cast<const char*>(LockResource(LoadResource(_program, found)));
    // The length has to come from the resource itself, because icon data contains zero bytes and
    // nothing terminates it.
    return std::string(data, SizeofResource(_program, found));
  }

  HMODULE _program = nullptr;
};

// The block name joins language 0409 and code page 04e4, which is 1252 in decimal, the same pair
// that the Translation check expects. Strings stored under another pair come back as "(missing)".
std::wstring VersionString(const std::vector<BYTE>& info, const wchar_t* name) {
  wchar_t* value = nullptr;
  UINT length = 0;
  const std::wstring path = std::wstring(L"\\StringFileInfo\\040904e4\\") + name;
  if (!VerQueryValueW(info.data(), path.c_str(), reinterpret_cast<void**>(&value), &length)) {
    return L"(missing)";
  }
  // The length reported for a string counts its terminating null, which is dropped here. A length
  // of 0 is kept at 0, as subtracting would wrap around.
  return std::wstring(value, length > 0 ? length - 1 : 0);
}

TEST_F(ResourcesTest, CarriesTheVersionInformation) {
  const std::wstring path = test_support::HostProgramPath();
  // A failed size query returns 0, so the assertion on an empty buffer catches it.
  std::vector<BYTE> info(GetFileVersionInfoSizeW(path.c_str(), nullptr));
  ASSERT_FALSE(info.empty());
  ASSERT_TRUE(GetFileVersionInfoW(path.c_str(), 0, static_cast<DWORD>(info.size()), info.data()));

  EXPECT_EQ(VersionString(info, L"FileVersion"), L"1.0.16+17");
  EXPECT_EQ(VersionString(info, L"ProductVersion"), L"1.0.16+17");
  EXPECT_EQ(VersionString(info, L"FileDescription"), L"Ludo Quenzy");
  EXPECT_EQ(VersionString(info, L"InternalName"), L"Ludo Quenzy");
  EXPECT_EQ(VersionString(info, L"ProductName"), L"Ludo Quenzy");
  EXPECT_EQ(VersionString(info, L"OriginalFilename"), L"LudoQuenzy.exe");

  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
  // MAKELONG takes the low word first. Version 1.0.16+17 therefore becomes 0x00010000 for 1 and 0,
  // and 0x00100011 for 16 and 17.
  EXPECT_EQ(fixed->dwFileVersionMS, MAKELONG(0, 1));
  EXPECT_EQ(fixed->dwFileVersionLS, MAKELONG(17, 16));
  EXPECT_EQ(fixed->dwProductVersionMS, MAKELONG(0, 1));
  EXPECT_EQ(fixed->dwProductVersionLS, MAKELONG(17, 16));
  EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));
  EXPECT_EQ(fixed->dwFileOS, static_cast<DWORD>(VOS__WINDOWS32));

  struct Translation {
    WORD language;
    WORD codePage;
  }* translation = nullptr;
  ASSERT_TRUE(VerQueryValueW(info.data(), L"\\VarFileInfo\\Translation",
                             reinterpret_cast<void**>(&translation), &length));
  EXPECT_EQ(translation->language, 0x0409);
  EXPECT_EQ(translation->codePage, 1252);
}

TEST_F(ResourcesTest, IconGroup101HoldsSevenSquare32BitImages) {
  const std::string group = Resource(MAKEINTRESOURCEW(101), RT_GROUP_ICON);
  // The directory starts with three WORDs, six bytes in all, and the last of them, at offset 4, is
  // the image count.
  ASSERT_GE(group.size(), 6u);
  WORD count = 0;
  std::memcpy(&count, group.data() + 4, sizeof count);
  // Seven images need 6 + 7 * 14 = 104 bytes. An exact match also keeps the copies in the loop
  // inside the resource.
  ASSERT_EQ(group.size(), 6 + count * sizeof(IconGroupEntry));

  std::set<int> sizes;
  for (WORD i = 0; i < count; ++i) {
    IconGroupEntry entry;
    std::memcpy(&entry, group.data() + 6 + i * sizeof entry, sizeof entry);
    // A single byte cannot hold 256, so icon directories store that side as 0.
    const int side = entry.width == 0 ? 256 : entry.width;
    EXPECT_EQ(entry.width, entry.height);
    EXPECT_EQ(entry.bitCount, 32) << side;
    sizes.insert(side);

    // The image itself must match what the group claims.
    const std::string image = Resource(MAKEINTRESOURCEW(entry.id), RT_ICON);
    // An absent image reads as empty and fails here against any non-zero size, before its header
    // is looked at.
    ASSERT_EQ(image.size(), entry.bytes) << side;
    if (image.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0) {
      const auto* bytes = reinterpret_cast<const unsigned char*>(image.data());
      // PNG stores the width as four big-endian bytes at offset 16, so 0, 0, 1, 0 means 256.
      EXPECT_EQ((bytes[16] << 24) | (bytes[17] << 16) | (bytes[18] << 8) | bytes[19], side);
      // Offset 25 is the PNG colour type, where 6 stands for true colour with alpha.
      EXPECT_EQ(bytes[25], 6) << "RGBA";
    } else {
      BITMAPINFOHEADER header;
      std::memcpy(&header, image.data(), sizeof header);
      EXPECT_EQ(header.biWidth, side);
      // An icon's bitmap header counts the colour rows and the mask rows together, so a 32-pixel
      // image states a height of 64.
      EXPECT_EQ(header.biHeight, 2 * side);
      EXPECT_EQ(header.biBitCount, 32);
    }
  }
  // The set sorts the sides, so the order of images within the group does not matter.
  EXPECT_EQ(sizes, (std::set<int>{16, 24, 32, 48, 64, 128, 256}));
}

// The search is for literal text, so quoting and spacing in the manifest count too.
TEST_F(ResourcesTest, TheManifestAsksForPerMonitorV2AndWindows10) {
  const std::string manifest = Resource(MAKEINTRESOURCEW(1), RT_MANIFEST);
  for (const char* expected :
       {"level=\"asInvoker\"", "uiAccess=\"false\"", ">PerMonitorV2</dpiAwareness>",
        "<supportedOS Id=\"{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}\"/>"}) {
    EXPECT_NE(manifest.find(expected), std::string::npos) << expected;
  }
}

// The DLL names a PE file imports, read from the file itself.
std::set<std::string> ImportedLibraries(const std::wstring& path) {
  // Stays empty when the file cannot be opened, which then gives an empty set of names.
  std::string image;
  HANDLE file =
      CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file != INVALID_HANDLE_VALUE) {
    image.resize(GetFileSize(file, nullptr));
    DWORD read = 0;
    ReadFile(file, image.data(), static_cast<DWORD>(image.size()), &read, nullptr);
    // Cut to the bytes really read, so the size checks below do not cover unread ones.
    image.resize(read);
    CloseHandle(file);
  }
  std::set<std::string> names;
  if (image.size() < sizeof(IMAGE_DOS_HEADER)) return names;
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(image.data());
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS64*>(image.data() + dos->e_lfanew);
  const auto* sections = IMAGE_FIRST_SECTION(nt);
  // The file is read raw rather than mapped, so addresses must be turned into file offsets through
  // the section that holds them. With a section at 0x5000 stored at 0x3200, address 0x5010 becomes
  // 0x3210. The result 0 means no section matched; it cannot be a real table, as the DOS header
  // lies there.
  auto offsetOf = [&](DWORD rva) -> size_t {
    for (WORD i = 0; i < nt->FileHeader.NumberOfSections; ++i) {
      const IMAGE_SECTION_HEADER& s = sections[i];
      if (rva >= s.VirtualAddress && rva < s.VirtualAddress + s.Misc.VirtualSize) {
        return rva - s.VirtualAddress + s.PointerToRawData;
      }
    }
    return 0;
  };
  const DWORD importRva =
      nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT].VirtualAddress;
  for (size_t at = offsetOf(importRva);
       at != 0 && at + sizeof(IMAGE_IMPORT_DESCRIPTOR) <= image.size();
       at += sizeof(IMAGE_IMPORT_DESCRIPTOR)) {
    const auto* entry = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(image.data() + at);
    // A zeroed descriptor ends the import table.
    if (entry->Name == 0) break;
    std::string name = image.c_str() + offsetOf(entry->Name);
    // Windows ignores case in DLL names, so lower case lets the tests compare them directly. The
    // cast to unsigned char is needed because tolower is undefined for negative values.
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    names.insert(name);
  }
  return names;
}

TEST(ProgramImage, IsA64BitGuiProgramThatImportsTheEngineAndTwoPlugins) {
  const std::wstring path = test_support::HostProgramPath();
  const std::set<std::string> imports = ImportedLibraries(path);
  for (const char* library :
       {"ludo_engine.dll", "ludo_audio_player_plugin.dll", "ludo_url_opener_plugin.dll"}) {
    EXPECT_EQ(imports.count(library), 1u) << library;
  }
  // Anything from the compiler's runtime would be missing on a user's machine.
  for (const std::string& library : imports) {
    // Searching back from position 0 matches only a leading "lib": libstdc++-6.dll would give 0,
    // while ludo_engine.dll gives npos.
    EXPECT_EQ(library.rfind("lib", 0), std::string::npos) << library;
  }

  // This flag lays the file out as an image without loading its imports or running its entry
  // point. The handle is then the image base, so headers can be read from it and GetProcAddress
  // works.
  HMODULE program = LoadLibraryExW(path.c_str(), nullptr, DONT_RESOLVE_DLL_REFERENCES);
  ASSERT_NE(program, nullptr);
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(program);
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS64*>(
      reinterpret_cast<const char*>(program) + dos->e_lfanew);
  EXPECT_EQ(nt->FileHeader.Machine, IMAGE_FILE_MACHINE_AMD64);
  EXPECT_EQ(nt->OptionalHeader.Subsystem, IMAGE_SUBSYSTEM_WINDOWS_GUI);
  // These are looked up as exports of the program itself, unlike the two plug-ins above, which are
  // separate libraries.
  for (const char* entry :
       {"FirestorePluginRegister", "FirebaseAuthPluginRegister", "FirebaseCorePluginRegister"}) {
    EXPECT_NE(GetProcAddress(program, entry), nullptr) << entry;
  }
  FreeLibrary(program);
}

}  // namespace
}  // namespace ludo::host

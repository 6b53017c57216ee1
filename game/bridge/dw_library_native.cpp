/*
 * Supplies the libdw functions that backward-cpp calls, as thin calls through a table of function
 * pointers. One name list is expanded twice: into the table's slots, typed from libdw's headers,
 * and into the code that binds them. Load asks LazyLibrary for the table and reports whether it
 * got one; the extern "C" functions at the end fetch the same table through Dw() and pass their
 * arguments on unchanged. A name added to the list also needs its forwarding function written by
 * hand, because the list does not generate those.
 */
#include "game/bridge/dw_library.h"

#include "engine/sdl/lazy_library.h"

#include <elfutils/libdw.h>
#include <elfutils/libdwfl.h>

namespace game {
namespace {

// Every libdw function backward-cpp's libdw printer calls or takes the address of.
#define LONGSHOT_DW_FUNCTIONS(X)                                                                   \
  X(dwfl_begin) X(dwfl_end) X(dwfl_report_begin) X(dwfl_report_end) X(dwfl_linux_proc_report)       \
  X(dwfl_linux_proc_find_elf) X(dwfl_standard_find_debuginfo) X(dwfl_addrmodule) X(dwfl_module_info) \
  X(dwfl_module_addrname) X(dwfl_module_addrdie) X(dwfl_module_nextcu) X(dwarf_attr) X(dwarf_child) \
  X(dwarf_diecu) X(dwarf_diename) X(dwarf_filesrc) X(dwarf_formflag) X(dwarf_formudata)             \
  X(dwarf_getsrc_die) X(dwarf_getsrcfiles) X(dwarf_hasattr) X(dwarf_highpc) X(dwarf_linecol)        \
  X(dwarf_lineno) X(dwarf_linesrc) X(dwarf_lowpc) X(dwarf_ranges) X(dwarf_siblingof) X(dwarf_tag)

// One pointer per listed function, null until Bind fills it. Load and Dw() both go through
// LazyLibrary<DwTable>, so they work on the same table type and the same soname.
struct DwTable {
// The leading :: picks libdw's global declaration rather than the slot of the same name. For
// dwarf_tag the line becomes a pointer of type int (*)(Dwarf_Die*), so slot types follow the
// headers with no signature repeated here.
#define LONGSHOT_DW_SLOT(name) decltype(&::name) name = nullptr;
  LONGSHOT_DW_FUNCTIONS(LONGSHOT_DW_SLOT)
#undef LONGSHOT_DW_SLOT

  // Not constexpr: a test may point it elsewhere before the library is first loaded.
  static inline const char* kSoname = DwLibrary::kSoname;
  static constexpr const char* kName = "libdw";

  // Succeeds only if each listed function was bound: a single failure turns the result false, even
  // when the other slots are filled.
  static bool Bind(DwTable& t, engine::sdl::LibraryBinder& binder) {
    bool ok = true;
// The &= has no short circuit, unlike &&, so the remaining names are still tried after one fails.
#define LONGSHOT_DW_BIND(name) ok &= LONGSHOT_BIND(binder, t.name, name);
    LONGSHOT_DW_FUNCTIONS(LONGSHOT_DW_BIND)
#undef LONGSHOT_DW_BIND
    return ok;
  }
};

// Out of line: each forwarding function stays a call and a jump.
[[gnu::noinline]] const DwTable& Dw() { return engine::sdl::LazyLibrary<DwTable>::Require(); }

}  // namespace

// Only the null test leaves this function; callers reach the table itself through the forwarding
// functions.
bool DwLibrary::Load(std::string* why) { return engine::sdl::LazyLibrary<DwTable>::Get(why) != nullptr; }

// Keeps the pointer, not a copy of the text, so the string must still exist when the first load
// reads it. The write takes no lock: call this before another thread can be loading.
void DwLibrary::UseSonameForTests(const char* soname) { DwTable::kSoname = soname; }

}  // namespace game

// libdw's own names with its own signatures (the headers above declare them, so a signature
// that drifts from the installed libdw's fails to compile), each forwarding to the loaded table.
using game::Dw;

extern "C" {

// In each body the name after Dw(). is the table's pointer, not the function being defined, so the
// call does not recurse. C linkage keeps the symbol names unmangled, which is how backward-cpp's
// references resolve to these definitions.
Dwfl* dwfl_begin(const Dwfl_Callbacks* callbacks) { return Dw().dwfl_begin(callbacks); }
void dwfl_end(Dwfl* dwfl) { Dw().dwfl_end(dwfl); }
void dwfl_report_begin(Dwfl* dwfl) { Dw().dwfl_report_begin(dwfl); }
int dwfl_report_end(Dwfl* dwfl, int (*removed)(Dwfl_Module*, void*, const char*, Dwarf_Addr, void*), void* arg) {
  return Dw().dwfl_report_end(dwfl, removed, arg);
}
int dwfl_linux_proc_report(Dwfl* dwfl, pid_t pid) { return Dw().dwfl_linux_proc_report(dwfl, pid); }
// backward-cpp also stores the address of this function and of dwfl_standard_find_debuginfo in its
// Dwfl_Callbacks. libdw then calls back into the forwarding function, which goes through the table
// into libdw again.
int dwfl_linux_proc_find_elf(Dwfl_Module* mod, void** userdata, const char* moduleName, Dwarf_Addr base,
                             char** fileName, Elf** elf) {
  return Dw().dwfl_linux_proc_find_elf(mod, userdata, moduleName, base, fileName, elf);
}
int dwfl_standard_find_debuginfo(Dwfl_Module* mod, void** userdata, const char* moduleName, Dwarf_Addr base,
                                 const char* fileName, const char* debugLink, GElf_Word debugLinkCrc,
                                 char** debugInfoFileName) {
  return Dw().dwfl_standard_find_debuginfo(mod, userdata, moduleName, base, fileName, debugLink, debugLinkCrc,
                                           debugInfoFileName);
}
Dwfl_Module* dwfl_addrmodule(Dwfl* dwfl, Dwarf_Addr address) { return Dw().dwfl_addrmodule(dwfl, address); }
const char* dwfl_module_info(Dwfl_Module* mod, void*** userdata, Dwarf_Addr* start, Dwarf_Addr* end,
                             Dwarf_Addr* dwbias, Dwarf_Addr* symbias, const char** mainfile, const char** debugfile) {
  return Dw().dwfl_module_info(mod, userdata, start, end, dwbias, symbias, mainfile, debugfile);
}
const char* dwfl_module_addrname(Dwfl_Module* mod, GElf_Addr address) { return Dw().dwfl_module_addrname(mod, address); }
Dwarf_Die* dwfl_module_addrdie(Dwfl_Module* mod, Dwarf_Addr addr, Dwarf_Addr* bias) {
  return Dw().dwfl_module_addrdie(mod, addr, bias);
}
Dwarf_Die* dwfl_module_nextcu(Dwfl_Module* mod, Dwarf_Die* lastcu, Dwarf_Addr* bias) {
  return Dw().dwfl_module_nextcu(mod, lastcu, bias);
}

// No state is kept on this side: result storage belongs to the caller, and return values come back
// with libdw's own meaning.
Dwarf_Attribute* dwarf_attr(Dwarf_Die* die, unsigned int searchName, Dwarf_Attribute* result) {
  return Dw().dwarf_attr(die, searchName, result);
}
int dwarf_child(Dwarf_Die* die, Dwarf_Die* result) { return Dw().dwarf_child(die, result); }
Dwarf_Die* dwarf_diecu(Dwarf_Die* die, Dwarf_Die* result, uint8_t* addressSize, uint8_t* offsetSize) {
  return Dw().dwarf_diecu(die, result, addressSize, offsetSize);
}
const char* dwarf_diename(Dwarf_Die* die) { return Dw().dwarf_diename(die); }
const char* dwarf_filesrc(Dwarf_Files* file, size_t idx, Dwarf_Word* mtime, Dwarf_Word* length) {
  return Dw().dwarf_filesrc(file, idx, mtime, length);
}
int dwarf_formflag(Dwarf_Attribute* attr, bool* value) { return Dw().dwarf_formflag(attr, value); }
int dwarf_formudata(Dwarf_Attribute* attr, Dwarf_Word* value) { return Dw().dwarf_formudata(attr, value); }
Dwarf_Line* dwarf_getsrc_die(Dwarf_Die* cudie, Dwarf_Addr addr) { return Dw().dwarf_getsrc_die(cudie, addr); }
int dwarf_getsrcfiles(Dwarf_Die* cudie, Dwarf_Files** files, size_t* nfiles) {
  return Dw().dwarf_getsrcfiles(cudie, files, nfiles);
}
int dwarf_hasattr(Dwarf_Die* die, unsigned int searchName) { return Dw().dwarf_hasattr(die, searchName); }
int dwarf_highpc(Dwarf_Die* die, Dwarf_Addr* addr) { return Dw().dwarf_highpc(die, addr); }
int dwarf_linecol(Dwarf_Line* line, int* column) { return Dw().dwarf_linecol(line, column); }
int dwarf_lineno(Dwarf_Line* line, int* lineNumber) { return Dw().dwarf_lineno(line, lineNumber); }
const char* dwarf_linesrc(Dwarf_Line* line, Dwarf_Word* mtime, Dwarf_Word* length) {
  return Dw().dwarf_linesrc(line, mtime, length);
}
int dwarf_lowpc(Dwarf_Die* die, Dwarf_Addr* addr) { return Dw().dwarf_lowpc(die, addr); }
// The return value is the offset to pass to the next call, so it has to keep its full ptrdiff_t
// width.
ptrdiff_t dwarf_ranges(Dwarf_Die* die, ptrdiff_t offset, Dwarf_Addr* base, Dwarf_Addr* start, Dwarf_Addr* end) {
  return Dw().dwarf_ranges(die, offset, base, start, end);
}
int dwarf_siblingof(Dwarf_Die* die, Dwarf_Die* result) { return Dw().dwarf_siblingof(die, result); }
int dwarf_tag(Dwarf_Die* die) { return Dw().dwarf_tag(die); }

}  // extern "C"

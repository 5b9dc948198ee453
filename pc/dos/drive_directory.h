// Each drive keeps its own current directory, as under DOS: changing to a bare drive ("C:")
// returns to the directory last current on it. Windows keeps these in the environment
// variables "=C:", "=D:", ...; not every C runtime sets them when the directory changes.
//
// References:
// - the DOS programmer's reference for interrupt 21h, functions 0Eh and 47h (one current
//   directory per drive)
// - the Win32 documentation of GetFullPathName and SetCurrentDirectory
#pragma once

namespace pc {

// Records the current directory as its drive's own (Windows; elsewhere nothing to do).
void RememberDriveDirectory();

}  // namespace pc

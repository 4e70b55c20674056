#pragma once

namespace gandrola {

// Gives the memory that a large batch used for a moment back to the system: the allocator keeps
// freed memory for later otherwise, and the program would go on holding what its largest batch needed.
void ReturnFreedMemory();

}  // namespace gandrola

// Linked into the program's image: the copy of the resource container that a
// stripped program file still has (resfile::kContainerSection). An allocated,
// read-only section of the image, which no strip removes (llvm-strip drops the
// sections that are not), holding the container built for a file that starts
// with it: its positions count from the section's first byte.
__asm__(
    ".section .velumark.res,\"a\",@progbits\n"
    ".incbin \"" VELUMARK_CONTAINER_COPY
    "\"\n"
    ".previous\n");

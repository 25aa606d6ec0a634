/* An image section whose one image lies beyond the section's end. */
    .section .gauge_images, "", @progbits
    .long 0x474D4947, 2, 1          /* magic, version, count */
    .long 0x100, 10, 10, 1, 4096, 64 /* id, width, height, scale, offset, size */
    .section .note.GNU-stack, "", @progbits

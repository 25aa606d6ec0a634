/* An image section declaring more pixels than a module may have: 5000x5000. */
    .section .gauge_images, "", @progbits
    .long 0x474D4947, 2, 1          /* magic, version, count */
    .long 0x100, 5000, 5000, 1, 36, 4 /* id, width, height, scale, offset, size */
    .ascii "JUNK"
    .section .note.GNU-stack, "", @progbits

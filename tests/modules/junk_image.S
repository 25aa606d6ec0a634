/* An image section whose one image is no PNG. */
    .section .gauge_images, "", @progbits
    .long 0x474D4947, 2, 1          /* magic, version, count */
    .long 0x100, 10, 10, 1, 36, 4   /* id, width, height, scale, offset, size */
    .ascii "JUNK"
    .section .note.GNU-stack, "", @progbits

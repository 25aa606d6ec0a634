/* An image section whose one image is declared 10x10 while its PNG says 23000x23000. */
    .section .gauge_images, "", @progbits
    .long 0x474D4947, 2, 1          /* magic, version, count */
    .long 0x100, 10, 10, 1, 36, 33  /* id, width, height, scale, offset, size */
    .byte 0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'
    .byte 0, 0, 0, 13               /* IHDR: length, type, width, height, ... */
    .ascii "IHDR"
    .byte 0, 0, 0x59, 0xD8, 0, 0, 0x59, 0xD8
    .byte 8, 6, 0, 0, 0
    .byte 0, 0, 0, 0                /* CRC, never reached */
    .section .note.GNU-stack, "", @progbits

/* An import table in read-only data, where the host cannot hand over its services. */
    .section .rodata
    .globl ImportTable
    .type ImportTable, @object
    .size ImportTable, 32
    .balign 8
ImportTable:
    .quad 0x0F, 0   /* the panel services, and the slot the host fills */
    .quad 0, 0      /* end of the table */
    .section .note.GNU-stack, "", @progbits

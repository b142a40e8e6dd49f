      * The PCB masks of the hierarchical-database linkage
      * (Task_GenAppl::zqnhdlnk): on the QDB targets the print-map
      * clean-up and the print requests of print maps hand the print
      * file's PCB, or the PSB's first, to the mapping services.
      *@ LINKAGE
       01  QYZPCB-1.
           05  FILLER PIC X(8).
      * The I/O PCB, whose terminal and user a QDBVS program that is
      * handed its PSB or I/O PCB takes over.
       01  QYZPCB-IO-0.
           05  QYZPCB-LTERM-0 PIC X(8).
           05  FILLER PIC X(24).
           05  QYZPCB-USER-0 PIC X(8).
      * The PSB address list, which a called program is handed as
      * QYZDLPSB or builds from the PCB masks it is handed.
       01  QYZPSB-CONTROL.
           05  QYZPSB-NAME PIC X(8).
           05  QYZPSB-LIST-PTR-PTR USAGE POINTER.
       01  QYZPSB-LIST-PTR USAGE POINTER.
       01  QYZPSB-LIST.
           05  QYZPSB-ADDRESS USAGE POINTER OCCURS 16.

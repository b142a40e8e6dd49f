      * The PCB masks of the hierarchical-database linkage
      * (Task_GenAppl::zqnhdlnk): on the QDB targets the print-map
      * clean-up and the print requests of print maps hand the print
      * file's PCB, or the PSB's first, to the mapping services.
      *@ LINKAGE
       01  QYZPCB-1.
           05  FILLER PIC X(8).
      * The I/O PCB, whose terminal and user a QDBVS program that is
      * handed its PSB or I/O PCB takes over, and whose status and
      * message number a message-processing program reads.
       01  QYZPCB-IO-0.
           05  QYZPCB-LTERM-0 PIC X(8).
           05  FILLER PIC X(2).
           05  QYZPCB-STC-0 PIC X(2).
           05  FILLER PIC X(12).
           05  QYZPCB-MSGNO-0 PIC S9(9) COMP.
           05  FILLER PIC X(4).
           05  QYZPCB-USER-0 PIC X(8).
      * The PCB masks that LSQF files and message queues name: an
      * LSQF file's PCB by its number, with its status; the alternate,
      * express alternate and terminal PCBs that queues insert to.
       01  QYZPCB-3.
           05  FILLER PIC X(10).
           05  QYZPCB-STC-3 PIC X(2).
       01  QYZPCB-MOD-ALT-1.
           05  FILLER PIC X(8).
       01  QYZPCB-MOD-EXPRESS-2.
           05  FILLER PIC X(8).
       01  QYZPCB-TP-4.
           05  FILLER PIC X(8).
      * The PSB address list, which a called program is handed as
      * QYZDLPSB or builds from the PCB masks it is handed.
       01  QYZPSB-CONTROL.
           05  QYZPSB-NAME PIC X(8).
           05  QYZPSB-LIST-PTR-PTR USAGE POINTER.
       01  QYZPSB-LIST-PTR USAGE POINTER.
       01  QYZPSB-LIST.
           05  QYZPSB-ADDRESS USAGE POINTER OCCURS 16.
      * The PCBs of the PSB address list by number: the I/O PCB, the
      * alternate modifiable PCB and the express alternate PCB that the
      * message-processing program's output and error sections use.
       01  QYZPSB-ADDRESS-LIST.
           05  QYZPSB-ADDRESS-0 USAGE POINTER.
           05  QYZPSB-ADDRESS-1 USAGE POINTER.
           05  QYZPSB-ADDRESS-2 USAGE POINTER.

      * The function codes of the calls to the hierarchical manager,
      * with the PSB's areas in working storage (Task_GenAppl::zqnhddef):
      * a message-processing program on QDBVS reads its input and
      * inserts its output with them, and LSQF files and message
      * queues are opened, read, written, purged and closed.
      *@ WORKING-STORAGE
       01  QYZHDB-FUNCTION-CODES.
           05  QYZHDB-CHNG PIC X(4) VALUE "CHNG".
           05  QYZHDB-CLSE PIC X(4) VALUE "CLSE".
           05  QYZHDB-GN PIC X(4) VALUE "GN  ".
           05  QYZHDB-GU PIC X(4) VALUE "GU  ".
           05  QYZHDB-ISRT PIC X(4) VALUE "ISRT".
           05  QYZHDB-OPEN PIC X(4) VALUE "OPEN".
           05  QYZHDB-PURG PIC X(4) VALUE "PURG".
           05  QYZHDB-ROLB PIC X(4) VALUE "ROLB".

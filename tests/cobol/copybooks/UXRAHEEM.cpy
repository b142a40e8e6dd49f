      * Stand-in for the run-time copybook UXRAHEEM of the target system, for
      * the syntax check of generated programs: it declares the names
      * that generated programs use, with the kind of item they need.
      * The message output records of the message screen and the error
      * pages of a message-processing program on QDBVS: the first page
      * with its header fields and 9 message lines, each further page
      * with 19, both with a continuation line.
       01  QYZFMW-UXRM01.
           05  QYZDATA PIC X(78).
           05  QYZATTR PIC X(1).
       01  QYZFMW-UXRM02.
           05  QYZFMW-UXRM02-HEADER PIC X(64).
           05  PGMERROR.
               10  QYZATTR PIC X(1).
               10  QYZDATA PIC X(8).
           05  TIMERROR.
               10  QYZATTR PIC X(1).
               10  QYZDATA PIC X(8).
           05  DATERROR.
               10  QYZATTR PIC X(1).
               10  QYZDATA PIC X(8).
           05  MSGERROR OCCURS 9 TIMES.
               10  QYZATTR PIC X(1).
               10  QYZDATA PIC X(78).
           05  MSGCONTN.
               10  QYZATTR PIC X(1).
               10  QYZDATA PIC X(78).
       01  QYZFMW-UXRM03.
           05  MSGERROR OCCURS 19 TIMES.
               10  QYZATTR PIC X(1).
               10  QYZDATA PIC X(78).
           05  MSGCONTN.
               10  QYZATTR PIC X(1).
               10  QYZDATA PIC X(78).

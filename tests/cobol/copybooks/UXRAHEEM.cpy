      * Stand-in for the run-time copybook UXRAHEEM of the target system, for
      * the syntax check of generated programs: it declares the names
      * that generated programs use, with the kind of item they need.
      * The message output records of the message screen and the error
      * pages of a message-processing program on QDBVS.
       01  QYZFMW-UXRM01.
           05  QYZDATA PIC X(78).
           05  QYZATTR PIC X(1).
       01  QYZFMW-UXRM02.
           05  QYZFMW-UXRM02-HEADER PIC X(64).
           05  FILLER PIC X(2000).
       01  QYZFMW-UXRM03.
           05  FILLER PIC X(2000).

      * The file-override command record of the midrange profile record,
      * which the midrange open sections fill (Task_GenAppl::genApplProfile
      * on RXMDS).
      *@ WORKING-STORAGE
       01  CL-CMD-DATA.
           05  CL-CMD-OLDFILE PIC X(33).
           05  CL-CMD-NEWFILE PIC X(33).
       01  CL-CMD-LENGTH PIC S9(15) COMP-3.
      * The mapping services program and the printer destination of the
      * midrange profile record, which the print requests of print maps
      * name.
       01  QYZAPP-MSP-PROGRAM PIC X(8).
       01  QYZDESTP PIC X(65).
      * The pointer to the calling program's profile, which the midrange
      * clean-up of a called program tests.
       01  QYZAPP-CALLER-PROFILE USAGE IS POINTER.

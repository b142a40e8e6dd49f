      * Stand-in for the run-time copybook UXRRHRSC of the target system, for
      * the syntax check of generated programs: it declares the names
      * that generated programs use, with the kind of item they need.
       01  QYZRSC-CONTROL-TABLE.
           05  QYZRSC-APPL-ID PIC X(64).
           05  QYZRSC-APPL-NAME PIC X(64).
           05  QYZRSC-CALL-LINK-TYPE PIC X(64).
           05  FILLER PIC X.
             88  QYZRSC-CALL-MSP VALUE "Y".
           05  QYZRSC-CALL-PARM-FORM PIC X(64).
           05  FILLER PIC X.
             88  QYZRSC-CLOSED VALUE "Y".
           05  QYZRSC-CNT PIC S9(8) COMP.
           05  QYZRSC-FIRST-SCB-PTR USAGE POINTER.
           05  QYZRSC-NEXT-PTR USAGE POINTER.
           05  FILLER PIC X.
             88  QYZRSC-OPEN VALUE "Y".

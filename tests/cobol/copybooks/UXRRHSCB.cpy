      * Stand-in for the run-time copybook UXRRHSCB of the target system, for
      * the syntax check of generated programs: it declares the names
      * that generated programs use, with the kind of item they need.
       01  QYZSCB-CONTROL-BLOCK.
           05  QYZSCB-APPL-ID PIC X(64).
           05  FILLER PIC X.
             88  QYZSCB-CLOSE-PROCESS VALUE "Y".
           05  FILLER PIC X.
             88  QYZSCB-CLOSED VALUE "Y".
           05  QYZSCB-NEXT-SCB-PTR USAGE POINTER.
           05  FILLER PIC X.
             88  QYZSCB-OPEN VALUE "Y".

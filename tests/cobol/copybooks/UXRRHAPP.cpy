      * Stand-in for the run-time copybook UXRRHAPP of the target system, for
      * the syntax check of generated programs: it declares the names
      * that generated programs use, with the kind of item they need.
       01  QYZAPP-PROFILE.
           05  QYZAPP-APPL-NAME PIC X(8).
           05  QYZAPP-MSP-PROGRAM PIC X(8).
           05  QYZAPP-MSG-FILE-ID PIC X(8).
           05  QYZAPP-QYZ-WORDS-PTR USAGE POINTER.
           05  QYZAPP-MSP-IDENT-PTR USAGE POINTER.
           05  QYZAPP-QYZDESTP-DIFF PIC X.
           05  QYZAPP-QYZDESTP-FLD PIC X(65).
           05  QYZAPP-OPEN-NEW-DESTP PIC X.

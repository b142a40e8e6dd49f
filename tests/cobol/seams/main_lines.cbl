      * The main-line of QDB main programs, not written yet
      * (Task_GenAppl::genQdbMainline): the control section every
      * program enters, its processes' exit, the refresh of storage
      * that the segmentation sections perform and the check for
      * transfers out that a DXFR performs (the main-line has the
      * control sections write it).
      *@ PROCEDURE
       QYZCONTROL SECTION.
           CONTINUE.
       QYZRUN-PROCESSES-X.
           EXIT.
       QYZREFRESH-STORAGE SECTION.
           CONTINUE.
       QYZCHECK-FOR-OS-XCTL SECTION.
           CONTINUE.
       QYZCHECK-FOR-OS-XCTL-X.
           EXIT.
